#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// "Popup/ChestRewardPopup": an older view of the win chest's progress. Its bar fills by one win,
// then it closes; opened as a reward, the chest moves to the middle and grows before it closes.
// Nothing in the game opens it.
class ChestRewardPopup : public molvane::BaseUIView {
public:
    ChestRewardPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<engine::GameObject> mainFill;
    engine::Ref<engine::RectTransform> chestTransform;
    bool isReward = false;

    static constexpr float kFillDelay = 0.5f;
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kCloseWait = 0.5f;
    static constexpr float kRewardSeconds = 1.0f;

    void OnOpen() override;
    void Init(bool reward) { isReward = reward; }

private:
    void OnFilled();
    static engine::Routine CloseAfterWait(engine::Ref<ChestRewardPopup> self);

    engine::TweenHandle _fillTween;
};
