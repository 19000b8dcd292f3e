#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/core/BoosterType.h"
#include "gameplay/rewards/CurrencyType.h"
#include "gameplay/rewards/RewardType.h"

namespace engine {
class Sprite;
}

// One reward: its kind, its detail, how many and the picture the reward views show. Fields that do
// not belong to the kind keep their defaults.
class RewardData {
public:
    RewardType rewardType = RewardType::Booster;
    BoosterType booster = BoosterType::Freeze;
    CurrencyType currency = CurrencyType::Coin;
    std::optional<std::string> idSkin;
    int32_t idShelf = 0;
    int32_t idBackground = 0;
    std::optional<std::string> idTheme;
    int32_t idPieceNumber = 0;
    const engine::Sprite* icon = nullptr;
    int32_t amount = 0;

    RewardData() = default;
    // A booster reward.
    RewardData(RewardType rewardType, BoosterType booster, int32_t amount, bool isLoadFromEditor);
    // A currency reward, with the coin picture for every currency.
    RewardData(RewardType rewardType, CurrencyType currency, int32_t amount);
    // An item-skin reward.
    RewardData(RewardType rewardType, const std::string& idSkin, bool isLoadFromEditor);
    // A shelf-skin or background reward.
    RewardData(RewardType rewardType, int32_t id);
    // A jigsaw piece of a theme.
    RewardData(RewardType rewardType, const std::string& idTheme, int32_t idPieceNumber);

    RewardData Coppy() const { return *this; }
    // The booster's name for a booster reward; the currency's name for every other kind.
    std::string DetailType() const;
};
