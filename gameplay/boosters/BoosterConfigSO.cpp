/*
 * Reads the booster rows by column name and indexes them by kind. Init has to run once the rows
 * are loaded and before GetBoosterData, because lookups go to the index and not to the rows.
 */
#include "gameplay/boosters/BoosterConfigSO.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, BoosterData& row) {
    reader.Enum("boosterType", row.boosterType);
    reader.Field("sprite", row.sprite);
    reader.Field("price", row.price);
    reader.Field("priceX3", row.priceX3);
    reader.Field("unlockLevel", row.unlockLevel);
    reader.Field("spritePath", row.spritePath);
}

void BoosterConfigSO::Init() {
    _boosterConfigDic.Build(_datas, [](const BoosterData& row) { return row.boosterType; });
    // Walks the kinds of the enum rather than the rows, which is how a missing row is noticed; it
    // is logged and the loop goes on.
    for (const auto& member : molvane::EnumTraits<BoosterType>::members) {
        if (!_boosterConfigDic.Contains(member.value)) {
            engine::Log::Error("[Config] BoosterConfigSO: no row for the booster " +
                               std::string(member.name));
        }
    }
}

const BoosterData* BoosterConfigSO::GetBoosterData(BoosterType boosterType) const {
    return _boosterConfigDic.Get(boosterType, "BoosterConfigSO");
}
