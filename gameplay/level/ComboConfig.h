#pragma once

#include <optional>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// One row of the combo table: how long a combo of that value stays alive.
struct ComboCooldownRow {
    float combo = 0;
    float cooldown = 0;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, ComboCooldownRow& row);

// The combo cooldown table (data/Configs/ComboConfig.json): seconds of cooldown per combo value. A
// later row with the same combo replaces an earlier one.
class ComboConfig : public molvane::GoogleSheetConfigSO<ComboCooldownRow> {
public:
    static constexpr const char* PATH = "Configs/ComboConfig";
    // The cooldown without a row.
    static constexpr float DEFAULT_COOLDOWN = 3;

    // The cooldown of a combo value, or nothing when the table has no row for it.
    std::optional<float> ComboCooldownDuration(float combo) const;
    // The cooldown of a combo value, DEFAULT_COOLDOWN without a row.
    float CooldownOf(float combo) const { return ComboCooldownDuration(combo).value_or(DEFAULT_COOLDOWN); }
};
