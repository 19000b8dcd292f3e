/*
 * Reads and checks the milestone rows, then serves them by place or by point requirement.
 * ReadConfigRow fills and checks one row; Init drops repeated requirements and builds the map
 * behind the lookup by requirement, so it has to run after the rows are loaded.
 */
#include "meta/winstreak/WinStreakConfigSO.h"

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/items/ItemMatchConfigSO.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, WinStreakMilestoneData& row) {
    reader.Required({"pointRequire"});
    reader.Field("pointRequire", row.pointRequire);
    reader.SetLabel("pointRequire " + std::to_string(row.pointRequire));
    // A row that has already failed is not failed again: a missing number leaves the default 0,
    // which would otherwise be reported as a second fault.
    if (reader.Ok() && row.pointRequire <= 0)
        reader.Fail("pointRequire",
                    "a milestone of " + std::to_string(row.pointRequire) + " points is not above 0");
    reader.Field("rewardString", row.rewardString);
    row.rewards = Utilities::ParseStringToListRewardData(row.rewardString);
    CheckRewardList(reader, "rewardString", row.rewards);
    for (const RewardData& reward : row.rewards) {
        const bool payable =
            reward.rewardType == RewardType::Booster ||
            (reward.rewardType == RewardType::Currency &&
             (reward.currency == CurrencyType::Coin || reward.currency == CurrencyType::Star));
        if (reader.Ok() && !payable)
            reader.Fail("rewardString", "the win streak pays boosters, coins and stars only, not " +
                                            std::string(molvane::EnumName(reward.rewardType).value_or("?")) +
                                            "-" + reward.DetailType());
    }
}

void WinStreakConfigSO::Init() {
    _winStreakConfig.clear();
    std::vector<WinStreakMilestoneData> kept;
    for (size_t i = 0; i < _datas.size(); ++i) {
        const int32_t points = _datas[i].pointRequire;
        if (_winStreakConfig.count(points)) {
            engine::Log::Error(std::string("[Config] ") + PATH + ": row " + std::to_string(i + 1) +
                               " (pointRequire " + std::to_string(points) +
                               "): an earlier milestone needs the same points; the row is left out");
            continue;
        }
        // The size before the push is the place the row is about to take: requirements 5, 5, 8
        // give 5 -> 0 and 8 -> 1. A repeated Init finds no duplicates and builds the same map.
        _winStreakConfig[points] = kept.size();
        kept.push_back(std::move(_datas[i]));
    }
    _datas = std::move(kept);
}

// Finds nothing until Init has filled the map. The pointer leads into the row vector, which Init
// replaces, so it must not be kept across another Init.
const WinStreakMilestoneData* WinStreakConfigSO::GetWinStreakMilestoneData(int32_t pointRequire) const {
    auto it = _winStreakConfig.find(pointRequire);
    return it == _winStreakConfig.end() ? nullptr : &_datas[it->second];
}

const WinStreakMilestoneData* WinStreakConfigSO::GetWinStreakMilestoneDataByIndex(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &_datas[static_cast<size_t>(index)];
}
