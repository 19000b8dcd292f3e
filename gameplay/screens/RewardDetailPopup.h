#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/screens/RewardPopupItem.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// One row of the reward tooltip: a picture and its amount.
class RewardDetailItem : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtAmount;
    void Init(const engine::Sprite* icon, int amount);
};

// A tooltip that lists what a chest or a track step holds, at the caller's height; it fades in,
// stays two seconds, fades out and closes, or closes at once when tapped.
class RewardDetailPopup : public molvane::BaseUIView {
public:
    RewardDetailPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RectTransform> tfItemContainer;
    engine::Ref<engine::Button> bgButton;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> content;
    engine::RoutineHandle crCountDown;
    float countdownTime = 2;

    static constexpr float kContentAbove = 115;
    static constexpr float kRowWidth = 130;

    void Init(const std::vector<RewardPopupItem>& listReward, float PosY);
    void onClickBgButton();

private:
    static engine::Routine CountDown(engine::Ref<RewardDetailPopup> self);
    RewardDetailItem* MakeRow();

    engine::TweenHandle _fade;
};
