#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The start-up loading screen: the game's title over the shop picture, a progress bar that the
// start-up fills in steps, and "Loading..." typed again and again.
class LoadingUI : public molvane::BaseUIView {
public:
    LoadingUI() { _uiLayer = molvane::EUILayer::AlwaysOnTop; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> _loadingText;
    engine::Ref<engine::Image> _loadingFill;

    static constexpr float kTypeSeconds = 3.0f;
    // From its opening the bar creeps to kCreepTo over kCreepSeconds (the start-up's wait for the
    // world time), so it never stands empty; a fill goes on from where the creep stands.
    static constexpr float kCreepTo = 0.15f;
    static constexpr float kCreepSeconds = 2.0f;

    void OnOpen() override;
    void OnDisable() override;

    // Moves the bar from where it stands to `value` (0..1) over `duration` seconds; the task ends
    // when the bar gets there.
    engine::Task<void> Fill(float value, float duration);
    float FillAmount() const;
    // Takes the typed word again in the current language (the start-up opens the view before it
    // has read the player's language); the typing and the bar go on.
    void RefreshText();

private:
    static engine::Task<void> FillRoutine(engine::Ref<LoadingUI> self, float value, float duration);
    void ShowTyped(int letters);

    std::string _typedText;
    int _shownLetters = -1;
    engine::TweenHandle _typeTween;
    engine::TweenHandle _fillTween;
};
