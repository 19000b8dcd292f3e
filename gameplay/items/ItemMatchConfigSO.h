#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "gameplay/rewards/RewardData.h"

namespace molvane {
class ConfigRowReader;
}

// One item of the collections: how many matched triples it takes, and what claiming it pays.
struct ItemMatchData {
    std::string id;
    int32_t matchTime = 0;
    std::vector<RewardData> rewards;
    std::string rewardDataString;
};

// "id" (required), "matchTime" (required, above 0) and "rewardDataString", the rewards in the
// reward text form ("Currency-Coin-50"), at least one.
void ReadConfigRow(molvane::ConfigRowReader& reader, ItemMatchData& row);

// Refuses the row when `rewards` (read from the field `field`) is empty or holds a jigsaw piece
// outside 1 to 4.
void CheckRewardList(molvane::ConfigRowReader& reader, std::string_view field,
                     const std::vector<RewardData>& rewards);

// The item table of the collections (data/Configs/ItemMatchConfig.json). Init builds the lookup
// by id in row order (a repeated id keeps the last row); before Init a lookup walks the rows.
class ItemMatchConfigSO : public molvane::GoogleSheetConfigSO<ItemMatchData> {
public:
    static constexpr const char* PATH = "Configs/ItemMatchConfig";

    void Init();
    bool IsInit() const { return _isInit; }
    const ItemMatchData* GetItemMatchData(std::string_view id) const;
    const molvane::TextKeyedMap<ItemMatchData>& MatchItemDic() const { return _matchItemDic; }

private:
    bool _isInit = false;
    molvane::TextKeyedMap<ItemMatchData> _matchItemDic;
};
