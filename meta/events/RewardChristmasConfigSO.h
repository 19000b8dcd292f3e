#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/rewards/RewardData.h"

namespace molvane {
class ConfigRowReader;
}

// How the event popup draws a reward row.
enum class ChristmasRewardType : int32_t { Normal = 0, Pass = 1 };

template <>
struct molvane::EnumTraits<ChristmasRewardType> {
    static constexpr std::array<molvane::EnumMember<ChristmasRewardType>, 2> members{
        {{ChristmasRewardType::Normal, "Normal"}, {ChristmasRewardType::Pass, "Pass"}}};
};

// One reward row of the seasonal event: its level relative to the stage at which the track is laid
// out (1 = that stage), and the free and pass rewards, authored in the reward text form.
struct RewardChristmasData {
    int32_t Level = 0;
    ChristmasRewardType Type = ChristmasRewardType::Normal;
    std::vector<RewardData> rewardNormalConfig;
    std::vector<RewardData> rewardPassConfig;
    std::string rewardNormalDataString;
    std::string rewardPassDataString;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, RewardChristmasData& row);

// The seasonal event's reward table (data/Configs/RewardChristmasConfig.json) and its index by
// Level: a later row with the same Level replaces the earlier row's value and keeps its place.
class RewardChristmasConfigSO : public molvane::GoogleSheetConfigSO<RewardChristmasData> {
public:
    static constexpr const char* PATH = "Configs/RewardChristmasConfig";

    void Init();
    // Level to row index, in the index's order.
    const std::vector<std::pair<int32_t, size_t>>& RewardChristmasConfig() const {
        return _rewardChristmasConfig;
    }
    // The row of a Level of the table; nothing for another Level.
    const RewardChristmasData* GetChristmasData(int32_t level) const;
    // The row at a table index; nothing outside the table.
    const RewardChristmasData* GetChristmasDataByIndex(size_t index) const;

private:
    std::vector<std::pair<int32_t, size_t>> _rewardChristmasConfig;
};
