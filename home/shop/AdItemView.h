#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The shop's free-coins card: a rewarded ad gives its coins, a limited number of times a day (the
// views left live in the player's profile).
class AdItemView : public engine::Component {
public:
    engine::Ref<engine::Button> _btnFreeReward;
    engine::Ref<engine::Text> _txtAmountAdView;
    engine::Ref<engine::Text> _txtReward;
    int32_t _rewardAmount = 0;
    int32_t _viewsPerDay = 0;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    void Init(int32_t rewardAmount, int32_t viewsPerDay);
    void RefreshUI();
    void OnClickFreeReward();

private:
    void OnRewardedAdDone();
};
