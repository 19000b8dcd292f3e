#pragma once

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The ad shelf's break: a three-second countdown with a spinner, then a rewarded ad worth 200 coins.
// Its close button ends it at once, without coins.
class AdbreakPopup : public molvane::BaseUIView {
public:
    AdbreakPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RectTransform> _loadingIcon;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> coinText;

    static constexpr int kCoins = 200;
    static constexpr float kWaitSeconds = 3.0f;

    void OnOpen() override;
    void OnClose() override;
    void OnClickClose();

private:
    static engine::Routine WaitAndShowAd(engine::Ref<AdbreakPopup> self);
    void OnAdClosed();

    engine::TweenHandle _rotateTween;
    engine::RoutineHandle _waiting;
    bool _paid = false;
};
