#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/rewards/RewardData.h"

namespace molvane {
class ConfigRowReader;
}

// One slot of the wheel: the cumulative percent up to which a draw lands on it (when no earlier
// slot took the draw) and what it pays.
struct SlotData {
    float rate = 0;
    RewardData reward;
};

// "rate" a number; "reward" one reward in the reward text form ("Currency-Coin-100").
void ReadConfigRow(molvane::ConfigRowReader& reader, SlotData& row);

// The wheel: its slots in wheel order, the points per free spin and the ad spins per day.
struct SpinWheelConfig {
    static constexpr size_t SLOT_COUNT = 8;

    std::vector<SlotData> config;
    int32_t spinThreshold = 5;
    int32_t dailyAdSpinLimit = 5;

    // Why the wheel cannot run with this configuration; nothing when it can.
    std::optional<std::string> Refusal() const;
};

// The slot rows (data/Configs/SpinWheelConfig.json).
class SpinWheelConfigSO : public molvane::GoogleSheetConfigSO<SlotData> {
public:
    static constexpr const char* PATH = "Configs/SpinWheelConfig";
    static constexpr const char* SETTINGS_PATH = "Configs/SpinWheelSettings";

    // The slots of `slotsText` with the counts of `settingsText` ({"spinThreshold", "dailyAdSpinLimit"});
    // nothing, with one log line naming the file and the reason, when the wheel cannot run with them.
    static std::optional<SpinWheelConfig> Read(std::string_view slotsText, std::string_view settingsText);
    // The shipped files.
    static std::optional<SpinWheelConfig> Load();
};
