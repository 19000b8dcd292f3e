#pragma once

#include <cstdint>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/ports/MetaPorts.h"

namespace molvane {
class ConfigRowReader;
}

// "id", "displayName", "star" and "level"; a row needs its id.
void ReadConfigRow(molvane::ConfigRowReader& reader, LeaderboardItemData& row);

// The rivals of the local leaderboard (data/Configs/LeaderboardConfig.json).
class LeaderboardConfigSO : public molvane::GoogleSheetConfigSO<LeaderboardItemData> {
public:
    static constexpr const char* PATH = "Configs/LeaderboardConfig";

    // The rows by id, in table order; a later row with an id already present replaces that row's
    // values in the earlier row's place.
    void Init();
    const std::vector<LeaderboardItemData>& LeaderboardDataDic() const { return _leaderboardDataDic; }

private:
    std::vector<LeaderboardItemData> _leaderboardDataDic;
};
