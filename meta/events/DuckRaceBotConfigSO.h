#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/config/ConfigIndex.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// How hard a duck-race bot is to beat; the race draws two Easy, one Normal and one Hard.
enum class EDuckRaceBotType : int32_t { Easy = 0, Normal = 1, Hard = 2 };

template <>
struct molvane::EnumTraits<EDuckRaceBotType> {
    static constexpr std::array<molvane::EnumMember<EDuckRaceBotType>, 3> members{
        {{EDuckRaceBotType::Easy, "Easy"},
         {EDuckRaceBotType::Normal, "Normal"},
         {EDuckRaceBotType::Hard, "Hard"}}};
};

// One bot: its id (also the suffix of its name key "STRING_DUCK_RACE_BOT_NAME_<id>"), its class,
// the seconds between two of its rolls and its chance of a point per roll.
struct DuckRaceBotData {
    std::string id;
    EDuckRaceBotType type = EDuckRaceBotType::Easy;
    int64_t secondToNextPointRoll = 0;
    float rollRate = 0;
};

// The id is needed; the interval is at least 0 (0: the bot never rolls) and the rate lies in [0, 1].
void ReadConfigRow(molvane::ConfigRowReader& reader, DuckRaceBotData& row);

// The duck-race bots (data/Configs/DuckRaceBotConfig.json) and their index by id, a later row with
// the same id replacing the earlier one.
class DuckRaceBotConfigSO : public molvane::GoogleSheetConfigSO<DuckRaceBotData> {
public:
    static constexpr const char* PATH = "Configs/DuckRaceBotConfig";

    // Reads the table and refuses it as a whole (no rows, one log line) when it has fewer bots of a
    // class than a race draws. False when the table is missing or refused.
    bool LoadTable(std::string_view path = PATH);
    // The same for a table file's text; `source` names it in log lines.
    bool LoadTableFromText(std::string_view text, std::string_view source);
    // The classes of which the rows hold fewer bots than a race draws, in class order.
    static std::vector<EDuckRaceBotType> ShortTypes(const std::vector<DuckRaceBotData>& rows);
    // How many bots of a class one race draws.
    static int RaceCount(EDuckRaceBotType type);

    void Init() {
        _botConfigDic.Build(_datas, [](const DuckRaceBotData& row) { return row.id; });
    }
    const molvane::ConfigIndex<std::string, DuckRaceBotData>& BotConfigDic() const { return _botConfigDic; }
    // The row of an id; nothing for an id that is not in the table.
    const DuckRaceBotData* GetBotData(const std::string& id) const { return _botConfigDic.Find(id); }

private:
    molvane::ConfigIndex<std::string, DuckRaceBotData> _botConfigDic;
};
