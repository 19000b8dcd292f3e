#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace engine
class FadeBackground;

// The base of the game's dialogs: a dark backdrop, an "Open" and a "Close" animation, and a close
// that takes effect `_closeAnimationTime` ms of real time after it was asked for. Everything runs on
// real time, so a popup over a paused game opens and closes. While it closes, its buttons do nothing:
// every popup acts on one press only.
class BasePopup : public molvane::BaseUIView {
public:
    BasePopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<FadeBackground> fadeBackground;
    // The panel that scales in and out, with the group that fades it (set by the template).
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::CanvasGroup> contentGroup;

    int32_t _closeAnimationTime = 150;

    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kOpenFromScale = 0.8f;
    static constexpr float kCloseToScale = 0.85f;

    void OnOpen() override;
    // The animated close; the view is closed (and kept for reuse) `_closeAnimationTime` ms later.
    void CloseSelf(bool destroy = false) override;

    // From the close request until the view is closed or opened again.
    bool IsClosing() const { return _isClosing; }

    // While a lesson runs over it, the popup steps aside: its panel is hidden (the backdrop stays
    // and still takes the touches meant for what lies below). Opening shows the panel again.
    void StepAside(bool aside);
    bool IsSteppedAside() const { return _steppedAside; }

private:
    static engine::Routine CloseAfter(engine::Ref<BasePopup> self, float seconds);
    void AnimateContent(float fromScale, float toScale, float fromAlpha, float toAlpha, float seconds,
                        bool opening);

    bool _isClosing = false;
    bool _steppedAside = false;
    engine::TweenHandle _scaleTween;
    engine::TweenHandle _alphaTween;
};
