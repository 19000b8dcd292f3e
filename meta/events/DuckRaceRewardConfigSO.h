#pragma once

#include <string>
#include <vector>

#include "foundation/molvane/config/ConfigIndex.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/rewards/RewardData.h"

namespace molvane {
class ConfigRowReader;
}

// The rewards of one finishing rank of the duck race ("1", "2", ...), authored in the reward text
// form ("Currency-Coin-100;Booster-Freeze-1").
struct DuckRaceRewardData {
    std::string rank;
    std::vector<RewardData> rewards;
    std::string rewardString;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, DuckRaceRewardData& row);

// The duck-race rank rewards (data/Configs/DuckRaceRewardConfig.json) and their index by rank text,
// the last row of a rank winning.
class DuckRaceRewardConfigSO : public molvane::GoogleSheetConfigSO<DuckRaceRewardData> {
public:
    static constexpr const char* PATH = "Configs/DuckRaceRewardConfig";

    void Init() {
        _duckRaceRewardDic.Build(_datas, [](const DuckRaceRewardData& row) { return row.rank; });
    }
    const molvane::ConfigIndex<std::string, DuckRaceRewardData>& DuckRaceRewardDic() const {
        return _duckRaceRewardDic;
    }
    // The row of a rank text; nothing for a rank without rewards.
    const DuckRaceRewardData* GetRewardData(const std::string& rank) const {
        return _duckRaceRewardDic.Find(rank);
    }

private:
    molvane::ConfigIndex<std::string, DuckRaceRewardData> _duckRaceRewardDic;
};
