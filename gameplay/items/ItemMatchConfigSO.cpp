/*
 * Reads and checks the rows that say how many matches an item takes and what it pays, then serves
 * them by id. Each row's reward text is parsed while the row is read, so a bad reward list is
 * reported against its own row. Init copies the finished rows into a map and must run again after
 * the rows change.
 */
#include "gameplay/items/ItemMatchConfigSO.h"

#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Utilities.h"

void CheckRewardList(molvane::ConfigRowReader& reader, std::string_view field,
                     const std::vector<RewardData>& rewards) {
    // A row that has already failed keeps its first failure.
    if (!reader.Ok()) return;
    if (rewards.empty()) {
        reader.Fail(field, "no reward");
        return;
    }
    for (const RewardData& reward : rewards) {
        if (reward.rewardType == RewardType::JigsawPieces &&
            (reward.idPieceNumber < 1 || reward.idPieceNumber > 4)) {
            reader.Fail(field, "jigsaw piece " + std::to_string(reward.idPieceNumber) + " is outside 1 to 4");
            return;
        }
    }
}

void ReadConfigRow(molvane::ConfigRowReader& reader, ItemMatchData& row) {
    reader.Required({"id", "matchTime"});
    reader.Field("id", row.id);
    // The label is set as soon as the id is known, so later failures can name the row.
    reader.SetLabel("id \"" + row.id + "\"");
    reader.Field("matchTime", row.matchTime);
    if (reader.Ok() && row.matchTime <= 0)
        reader.Fail("matchTime", "a match count of " + std::to_string(row.matchTime) + " is not above 0");
    reader.Field("rewardDataString", row.rewardDataString);
    row.rewards = Utilities::ParseStringToListRewardData(row.rewardDataString);
    CheckRewardList(reader, "rewardDataString", row.rewards);
}

void ItemMatchConfigSO::Init() {
    _matchItemDic.Clear();
    for (const ItemMatchData& row : _datas) _matchItemDic.Set(row.id, row);
    _isInit = true;
}

const ItemMatchData* ItemMatchConfigSO::GetItemMatchData(std::string_view id) const {
    // With two rows of id "7", the map gives the later one, while the walk before Init gives the
    // earlier one. After Init the pointer refers to the map's copy, so another Init makes it
    // invalid.
    if (_isInit) return _matchItemDic.Find(id);
    for (const ItemMatchData& row : _datas)
        if (row.id == id) return &row;
    return nullptr;
}
