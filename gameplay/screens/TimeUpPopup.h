#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
}

// The countdown ran out while the level's one revive is left: 60 more seconds for a rewarded ad, or
// give up. The give-up button shows 1.5 s after the popup opened.
class TimeUpPopup : public BasePopup {
public:
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> giveUpButton;

    static constexpr float kGiveUpDelay = 1.5f;
    static constexpr float kAddedTime = 60;

    void OnOpen() override;
    void OnClose() override;

    void OnClickRevive();
    void OnClickGiveUp();

private:
    static engine::Routine ShowGiveUpLater(engine::Ref<TimeUpPopup> self);
    void OnReviveAdClosed();
    void OnGiveUpAdClosed();

    bool _acted = false;
};
