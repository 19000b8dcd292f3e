#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/core/BoosterType.h"
#include "gameplay/ports/IAPProductSO.h"

// What a bundle grants. Boosters keep the order in which they are authored.
struct IAPReward {
    int32_t coin = 0;
    std::vector<std::pair<BoosterType, int32_t>> boosters;
    std::vector<int32_t> skins;
    std::vector<int32_t> shelfs;
    std::vector<int32_t> backgrounds;
};

// A product the game sells for real money, with its bundle and what its card shows.
struct IAPData : public Velmora::Libs::IAPProductSO {
    IAPReward reward;
    std::string sprFrameTitle;  // resource paths of the special card's frames and the card's icon
    std::string sprFrameBg;
    std::string sprIcon;
    std::string txtTitle;  // localization key of the title
    bool haveTime = false;
    double time = 0;

    // Reward lines of a card: one for the coins (when above 0) and one per booster entry.
    int countReward() const { return (reward.coin > 0 ? 1 : 0) + countRewardBooster(); }
    int countRewardBooster() const { return static_cast<int>(reward.boosters.size()); }
};
