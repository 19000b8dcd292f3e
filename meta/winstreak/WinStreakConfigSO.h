#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/rewards/RewardData.h"

namespace molvane {
class ConfigRowReader;
}

// One milestone of the win streak: the points it takes, counted from the previous milestone, and
// what it pays.
struct WinStreakMilestoneData {
    int32_t pointRequire = 0;
    std::vector<RewardData> rewards;
    std::string rewardString;
};

// "pointRequire" (required, above 0) and "rewardString": rewards in the reward text form, at least
// one, each a booster, coins or stars (what the profile's AddItems pays).
void ReadConfigRow(molvane::ConfigRowReader& reader, WinStreakMilestoneData& row);

// The milestones in order (data/Configs/WinStreakConfig.json).
class WinStreakConfigSO : public molvane::GoogleSheetConfigSO<WinStreakMilestoneData> {
public:
    static constexpr const char* PATH = "Configs/WinStreakConfig";

    // Builds the lookup by requirement. A row whose requirement an earlier row has already is left
    // out with a log line, so that the milestone at place i is always the row at place i.
    void Init();
    const WinStreakMilestoneData* GetWinStreakMilestoneData(int32_t pointRequire) const;
    // The milestone at that place; null outside the table.
    const WinStreakMilestoneData* GetWinStreakMilestoneDataByIndex(int32_t index) const;
    const std::map<int32_t, size_t>& WinStreakConfig() const { return _winStreakConfig; }
    int32_t Count() const { return static_cast<int32_t>(_datas.size()); }

private:
    std::map<int32_t, size_t> _winStreakConfig;  // pointRequire -> place
};
