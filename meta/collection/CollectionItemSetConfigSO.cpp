/*
 * Reads the rows of the item-set table and turns each row's text into usable data. ReadConfigRow
 * checks one row and parses its rewards; Init then resolves the item ids against the item table,
 * so it needs both tables loaded.
 */
#include "meta/collection/CollectionItemSetConfigSO.h"

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/StringExtension.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, CollectionItemSetData& row) {
    reader.Required({"id"});
    reader.Field("id", row.id);
    // Set as soon as the id is known, so that later messages can name the row.
    reader.SetLabel("id \"" + row.id + "\"");
    reader.Field("itemSetString", row.itemSetString);
    if (reader.Ok() && row.itemSetString.empty()) reader.Fail("itemSetString", "the set has no item");
    reader.Field("rewardDataString", row.rewardDataString);
    row.rewards = Utilities::ParseStringToListRewardData(row.rewardDataString);
    CheckRewardList(reader, "rewardDataString", row.rewards);
}

void CollectionItemSetConfigSO::Init(const ItemMatchConfigSO& items) {
    _itemSetConfigDic.Clear();
    for (CollectionItemSetData& row : _datas) {
        // Emptied first, so a second Init does not double the items.
        row.itemSet.clear();
        bool complete = true;
        for (const std::string& id : StringExtension::Split(row.itemSetString, ";")) {
            const ItemMatchData* item = items.GetItemMatchData(id);
            if (!item) {
                engine::Log::Error(std::string("[Config] ") + PATH + ": set \"" + row.id + "\", item \"" +
                                   id + "\" is not in " + ItemMatchConfigSO::PATH + "; the set is left out");
                complete = false;
                break;
            }
            // The item's row is copied, so the set keeps its own requirement and rewards.
            row.itemSet.push_back(*item);
        }
        if (complete) _itemSetConfigDic.Set(row.id, row);
    }
}
