#pragma once

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// The countdown ran out while the level's one revive is left: 60 more seconds for a rewarded ad, or
// give up. The give-up button shows 1.5 s after the popup opened. A bundle card of the shop offers
// its boosters for real money meanwhile; buying it leaves the popup open.
class TimeUpPopup : public BasePopup {
public:
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> giveUpButton;
    // Where the shop's bundle card is placed.
    engine::Ref<engine::RectTransform> _limitedTimeItemView;

    static constexpr float kGiveUpDelay = 1.5f;
    static constexpr float kAddedTime = 60;
    static constexpr size_t kOfferIndex = 4;

    void Start() override;
    void OnOpen() override;
    // After the card's purchase: the card has granted the bundle; the popup stays.
    static void OnBuySuccess() {}
    void OnClose() override;

    void OnClickRevive();
    void OnClickGiveUp();

private:
    static engine::Routine ShowGiveUpLater(engine::Ref<TimeUpPopup> self);
    void OnReviveAdClosed();
    void OnGiveUpAdClosed();

    bool _acted = false;
};
