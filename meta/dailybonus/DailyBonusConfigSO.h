#pragma once

#include <string>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/rewards/RewardData.h"

namespace engine {
class Sprite;
}
namespace molvane {
class ConfigRowReader;
}

// One day of the daily bonus: what its claim pays, and the picture of a special day.
struct DailyBonusConfig {
    int32_t day = 0;
    std::vector<RewardData> rewardConfig;
    // A day with a picture is shown with the special cells; none for a plain day.
    const engine::Sprite* comboSprite = nullptr;
};

// "rewards" in the reward text form ("Currency-Coin-100;Booster-Freeze-1"); "comboSprite" a
// picture's resource path, or empty.
void ReadConfigRow(molvane::ConfigRowReader& reader, DailyBonusConfig& row);

// The seven days of the daily bonus (data/Configs/DailyBonusConfig.json), in day order.
class DailyBonusConfigSO : public molvane::GoogleSheetConfigSO<DailyBonusConfig> {
public:
    static constexpr const char* PATH = "Configs/DailyBonusConfig";
    static constexpr size_t DAY_COUNT = 7;

    // The days when the table holds exactly days 1 to 7 in order; otherwise nothing, with one log
    // line saying why (the daily bonus then stays closed).
    std::vector<DailyBonusConfig> CheckedDays() const;
};
