/*
 * Fills a table row by field name and finds a cooldown by full scan on exact float equality, so
 * nothing is interpolated between rows.
 */
#include "gameplay/level/ComboConfig.h"

#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, ComboCooldownRow& row) {
    reader.Field("combo", row.combo);
    reader.Field("cooldown", row.cooldown);
}

std::optional<float> ComboConfig::ComboCooldownDuration(float combo) const {
    std::optional<float> found;
    for (const auto& row : _datas)
        if (row.combo == combo) found = row.cooldown;
    return found;
}
