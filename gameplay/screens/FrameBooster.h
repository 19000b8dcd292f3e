#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/core/HintTargets.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One booster button of the HUD: its icon in a well, the owned count (or "+" to buy more), and a
// lock with the unlock level while the player's stage is below it (the button then takes no press).
class FrameBooster : public engine::Component, public IShakeTransform, public IOutlineVisible {
public:
    bool WantsUpdate() const override { return false; }

    int boosterType = 0;
    engine::Ref<engine::Button> boosterButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> unlockLevelText;
    engine::Ref<engine::GameObject> unlockGroup;
    engine::Ref<engine::GameObject> lockGroup;
    engine::Ref<engine::GameObject> outlineGameObject;
    engine::Ref<engine::Image> countBadge;
    bool listenBoosterChangedEvent = true;

    void Init(std::function<void(int)> onClickBooster);
    void OnDestroy() override;
    void RefreshView();
    bool IsUnlock() const;
    // The profile's booster-count change event.
    void OnUserBoosterChanged();
    void OnClickBooster();

    // The idle hint shakes the icon and shows the outline.
    engine::Transform* TargetShake() override;
    void SetOutlineVisible(bool value) override;

    // Builds a booster button under `parent`.
    static FrameBooster* Build(engine::Transform* parent, int boosterType, float x, float y);

private:
    void RefreshAmount();
    std::function<void(int)> _onClickBooster;
    engine::Event<>::Token _boosterToken = 0;
};
