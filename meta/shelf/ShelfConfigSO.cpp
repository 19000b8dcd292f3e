/*
 * Checks and fills one shelf row at a time, then indexes the accepted rows by id. Init copies from
 * _datas, so it has to run after the rows are loaded; until then lookups find nothing.
 */
#include "meta/shelf/ShelfConfigSO.h"

#include "engine/core/Log.h"
#include "foundation/molvane/config/ConfigRowReader.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, ShelfData& row) {
    reader.Required({"id"});
    reader.Field("id", row.id);
    reader.SetLabel("id \"" + row.id + "\"");
    reader.Field("unlockPrice", row.unlockPrice);
    // Ok() comes first so that a price which failed to read is not judged a second time.
    if (reader.Ok() && row.unlockPrice < 0)
        reader.Fail("unlockPrice", "a price of " + std::to_string(row.unlockPrice) + " is below 0");
    reader.Field("note", row.note);
    reader.Field("midImagePath", row.midImagePath);
    reader.Field("collectionBGPath", row.collectionBGPath);
    if (!reader.Ok()) return;
    row.midSprite = Utilities::LoadSprite(row.midImagePath);
    // The background is optional: an empty path leaves collectionBGSprite null.
    if (!row.collectionBGPath.empty()) row.collectionBGSprite = Utilities::LoadSprite(row.collectionBGPath);
}

bool ShelfConfigSO::Init() {
    _shelfConfigDic.Clear();
    for (const ShelfData& row : _datas) _shelfConfigDic.Set(row.id, row);
    if (_shelfConfigDic.Find(Define::DEFAULT_SELECTED_SHELF_ID)) return true;
    engine::Log::Error(std::string("[Config] ") + PATH + ": no row for the default skin \"" +
                       Define::DEFAULT_SELECTED_SHELF_ID +
                       "\"; the table is refused and shelves keep their own look");
    // Drops the rows already copied, so GetShelfData returns null for every id.
    _shelfConfigDic.Clear();
    return false;
}
