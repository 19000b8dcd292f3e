#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/rewards/RewardType.h"

namespace engine {
class Sprite;
}

// One reward as a day cell shows it.
struct DailyBonusItemData {
    const engine::Sprite* icon = nullptr;
    int32_t amount = 0;
    RewardType type = RewardType::Booster;
};

// What one day cell shows: the day's number ("1" to "7"), its rewards and its picture.
struct DailyBonusData {
    std::string txtTitle;
    std::vector<DailyBonusItemData> items;
    const engine::Sprite* comboSprite = nullptr;
};
