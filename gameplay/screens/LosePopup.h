#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/RewardPopupItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The level is lost: a free booster for a rewarded ad (four a day), a retry, or the way home.
class LosePopup : public BasePopup {
public:
    engine::Ref<engine::Text> levelTitleText;
    engine::Ref<engine::Button> freeGiftButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> closeButton;
    // The line that says why the level was lost: "Out of space!" or "Time's up!".
    engine::Ref<engine::GameObject> outOfSpaceObject;

    static constexpr int kFreeGiftsADay = 4;
    // The boosters the free gift draws from.
    static constexpr int kGiftBoosters[] = {RewardPopupItem::Freeze, RewardPopupItem::Transformation,
                                            RewardPopupItem::Earthquake, RewardPopupItem::Refresh};

    void OnOpen() override;
    void OnClickFreeGift();
    void OnClickRetry();
    void OnClickClose();

    bool IsHaveBooster(int booster) const;

private:
    void OnFreeGiftAdClosed();
    bool _giftTaken = false;
};
