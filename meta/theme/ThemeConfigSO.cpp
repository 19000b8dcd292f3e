/*
 * Turns theme rows into ThemeData with loaded pictures and indexes them by id. ReadConfigRow
 * handles one row; Init works on the rows already read and decides whether the table can be used.
 */
#include "meta/theme/ThemeConfigSO.h"

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, ThemeData& row) {
    reader.Required({"id"});
    reader.Field("id", row.id);
    reader.SetLabel("id \"" + row.id + "\"");
    reader.Field("isComingSoon", row.isComingSoon);
    reader.Field("isJigSaw", row.isJigSaw);
    reader.Field("content", row.content);
    reader.Field("gameImagePath", row.gameImagePath);
    reader.Field("homeImagePath", row.homeImagePath);
    // A row with errors stops here, so no picture is loaded for it.
    if (!reader.Ok()) return;
    row.gameSprite = Utilities::LoadSprite(row.gameImagePath);
    // The home picture is optional: with an empty path homeSprite stays null.
    if (!row.homeImagePath.empty()) row.homeSprite = Utilities::LoadSprite(row.homeImagePath);
}

bool ThemeConfigSO::Init() {
    _themeConfigDic.Clear();
    for (const ThemeData& row : _datas) _themeConfigDic.Set(row.id, row);
    if (_themeConfigDic.Find(Define::DEFAULT_SELECTED_THEME_ID)) return true;
    engine::Log::Error(std::string("[Config] ") + PATH + ": no row for the default theme \"" +
                       Define::DEFAULT_SELECTED_THEME_ID + "\"; the table is refused");
    // Takes back the rows set above, so a refused table answers no lookup.
    _themeConfigDic.Clear();
    return false;
}
