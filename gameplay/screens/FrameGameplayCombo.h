#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The combo frame: "Combo xN" with a pop, and a bar that empties over the combo's cooldown. It
// starts empty each time it is shown.
class FrameGameplayCombo : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> comboText;
    engine::Ref<engine::Image> comboCooldownImage;
    engine::Ref<engine::GameObject> comboVfx;

    // The cooldown of the current combo from the combo table; nothing when the table has no row.
    // Unset: the cooldown the combo change carries (the combo manager's, from the same table).
    std::function<std::optional<float>()> cooldownOfCurrentCombo;

    static constexpr float kDefaultCooldown = 3;
    static constexpr int kVfxAbove = 4;

    void OnEnable() override;
    void OnDisable() override;

    void OnCurComboChanged(int combo, float cooldown);

    int CurrentCombo() const { return _currentCombo; }
    bool IsBarRunning() const { return _fillBarTween.IsActive(); }

private:
    void Clear();
    void UpdateText();
    void UpdateBar();

    engine::TweenHandle _fillBarTween;
    engine::TweenHandle _textTween;
    int _currentCombo = 0;
    engine::Event<int32_t, float>::Token _comboToken = 0;
    engine::Event<bool>::Token _pauseToken = 0;
    float _currentCooldown = 0;
};
