/*
 * Checks each duck-race bot row as it is read, then judges the table as a whole. A load goes from
 * path to text to rows; ShortTypes then compares the rows with what RaceCount says a race draws. A
 * missing file or a table with too few bots ends with the rows cleared and Init called again, so
 * that lookups by id do not answer from rows that are gone.
 */
#include "meta/events/DuckRaceBotConfigSO.h"

#include <cmath>

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, DuckRaceBotData& row) {
    reader.Required({"id", "type", "secondToNextPointRoll", "rollRate"});
    reader.Field("id", row.id);
    if (reader.Ok() && row.id.empty()) return reader.Fail("id", "a bot needs an id");
    reader.SetLabel("id \"" + row.id + "\"");
    reader.Enum("type", row.type);
    reader.Field("secondToNextPointRoll", row.secondToNextPointRoll);
    reader.Field("rollRate", row.rollRate);
    if (!reader.Ok()) return;
    if (row.secondToNextPointRoll < 0)
        return reader.Fail("secondToNextPointRoll", "the seconds between two rolls cannot be negative");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(row.rollRate >= 0 && row.rollRate <= 1)) reader.Fail("rollRate", "a chance lies between 0 and 1");
}

int DuckRaceBotConfigSO::RaceCount(EDuckRaceBotType type) {
    switch (type) {
        case EDuckRaceBotType::Easy:
            return 2;
        case EDuckRaceBotType::Normal:
        case EDuckRaceBotType::Hard:
            return 1;
    }
    // Reached only by a value outside the enum; needing 0 bots, such a type can never count as
    // short.
    return 0;
}

std::vector<EDuckRaceBotType> DuckRaceBotConfigSO::ShortTypes(const std::vector<DuckRaceBotData>& rows) {
    std::vector<EDuckRaceBotType> shortTypes;
    for (const auto& member : molvane::EnumTraits<EDuckRaceBotType>::members) {
        // Ids count once: a later row with the same id replaces the earlier one.
        std::vector<std::string_view> ids;
        for (const DuckRaceBotData& row : rows) {
            bool seen = false;
            for (std::string_view id : ids) seen = seen || id == row.id;
            if (!seen && row.type == member.value) ids.push_back(row.id);
        }
        // Rows a (Easy), a (Easy), b (Normal) and c (Hard) give one Easy id where two are needed,
        // so only Easy is listed.
        if (static_cast<int>(ids.size()) < RaceCount(member.value)) shortTypes.push_back(member.value);
    }
    return shortTypes;
}

bool DuckRaceBotConfigSO::LoadTable(std::string_view path) {
    const auto text = tessaro::config::ConfigResources::LoadText(path);
    if (!text) {
        _datas.clear();
        Init();
        engine::Log::Error("[DuckRaceBotConfigSO] " + std::string(path) + " is missing; no bot joins a race");
        return false;
    }
    return LoadTableFromText(*text, path);
}

bool DuckRaceBotConfigSO::LoadTableFromText(std::string_view text, std::string_view path) {
    if (!LoadFromText(text, path)) return false;
    // Runs after the rows are parsed, because no single row can show that a type is short.
    const std::vector<EDuckRaceBotType> shortTypes = ShortTypes(_datas);
    if (shortTypes.empty()) return true;
    std::string names;
    for (EDuckRaceBotType type : shortTypes)
        names += (names.empty() ? "" : ", ") + std::string(molvane::EnumName(type).value_or("?"));
    engine::Log::Error("[DuckRaceBotConfigSO] " + std::string(path) + ": too few bots of type " + names +
                       " for a race (2 Easy, 1 Normal, 1 Hard); the table is refused");
    _datas.clear();
    Init();
    return false;
}
