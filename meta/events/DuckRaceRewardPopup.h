#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/screens/RewardPopup.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The reward popup of a duck-race place: the granted rewards with the medal of the player's place.
class DuckRaceRewardPopup : public RewardPopup {
public:
    engine::Ref<engine::Image> _medalImage;
    // Index place - 1.
    std::vector<const engine::Sprite*> _medalSprites;

    using RewardPopup::Init;
    void Init(const std::vector<RewardPopupItem>& rewardDatas, std::function<void()> callback,
              bool showChest) override;
};
