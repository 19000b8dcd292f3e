#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "gameplay/items/ItemMatchConfigSO.h"

// One item set of the collections: its items in display order and what its chest pays.
struct CollectionItemSetData {
    std::string id;
    std::vector<ItemMatchData> itemSet;  // filled from the item table by Init
    std::vector<RewardData> rewards;
    std::string itemSetString;  // the items' ids, "1;2;3"
    std::string rewardDataString;
};

// "id" (required), "itemSetString" (at least one item id) and "rewardDataString" (at least one
// reward, in the reward text form).
void ReadConfigRow(molvane::ConfigRowReader& reader, CollectionItemSetData& row);

// The item-set table (data/Configs/CollectionItemSetConfig.json).
class CollectionItemSetConfigSO : public molvane::GoogleSheetConfigSO<CollectionItemSetData> {
public:
    static constexpr const char* PATH = "Configs/CollectionItemSetConfig";

    // Fills each set's items from the item table and builds the lookup by id in row order (a
    // repeated id keeps the last row). A set naming an item that the item table lacks is left out,
    // with a log line.
    void Init(const ItemMatchConfigSO& items);
    // The set of that id, or nothing.
    const CollectionItemSetData* GetItemSetData(std::string_view id) const {
        return _itemSetConfigDic.Find(id);
    }
    const molvane::TextKeyedMap<CollectionItemSetData>& ItemSetConfig() const { return _itemSetConfigDic; }

private:
    molvane::TextKeyedMap<CollectionItemSetData> _itemSetConfigDic;
};
