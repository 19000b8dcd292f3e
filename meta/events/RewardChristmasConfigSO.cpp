/*
 * Reads the event's reward rows and finds them by level or by table position. Init must run after
 * loading, and again after any reload, because the index refers to rows by their position.
 */
#include "meta/events/RewardChristmasConfigSO.h"

#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, RewardChristmasData& row) {
    reader.Required({"Level"});
    reader.Field("Level", row.Level);
    reader.SetLabel("Level " + std::to_string(row.Level));
    // Tested only while the row is good, so a Level that could not be read is not reported twice.
    if (reader.Ok() && row.Level < 1) reader.Fail("Level", "a reward level counts from 1");
    reader.Enum("Type", row.Type);
    reader.Field("rewardNormalDataString", row.rewardNormalDataString);
    reader.Field("rewardPassDataString", row.rewardPassDataString);
    row.rewardNormalConfig = Utilities::ParseStringToListRewardData(row.rewardNormalDataString);
    row.rewardPassConfig = Utilities::ParseStringToListRewardData(row.rewardPassDataString);
}

// Rows with Levels 1, 2, 1 give the entries (1, row 2) and (2, row 1).
void RewardChristmasConfigSO::Init() {
    _rewardChristmasConfig.clear();
    for (size_t i = 0; i < _datas.size(); ++i) {
        bool replaced = false;
        for (auto& entry : _rewardChristmasConfig) {
            if (entry.first != _datas[i].Level) continue;
            entry.second = i;
            replaced = true;
        }
        if (!replaced) _rewardChristmasConfig.emplace_back(_datas[i].Level, i);
    }
}

const RewardChristmasData* RewardChristmasConfigSO::GetChristmasData(int32_t level) const {
    for (const auto& [key, index] : _rewardChristmasConfig)
        if (key == level) return &_datas[index];
    return nullptr;
}

// Counts table rows, so repeated Levels are counted too, unlike in the index.
const RewardChristmasData* RewardChristmasConfigSO::GetChristmasDataByIndex(size_t index) const {
    return index < _datas.size() ? &_datas[index] : nullptr;
}
