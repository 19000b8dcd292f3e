#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/molvane/config/GoogleSheetConfigSO.h"
#include "gameplay/board/LevelData.h"

class ItemConfigSO;

// The level table (Configs/LevelConfig): the sound levels of the file, in file order. Lookups scan
// the rows and give a copy of the first row with the asked level number.
//
// Each row: { "level": 3, "time": 120, "gridMapString": "1-0-1 ...", "itemDataString": "0:1-2-0 ...",
//             "gridValues": { "4": 10 } }            (gridValues may be left out)
// The level texts are parsed into the row's units, and LevelValidator checks the level against the
// item table (all but the win search, which levelcheck and the tests run); a row that cannot be read or that the validator refuses is logged with its row, its
// level number and every reason, and left out.
class LevelConfigSO : public molvane::GoogleSheetConfigSO<LevelData> {
public:
    // Reads the rows from the level file's text, checking item ids against `items`; `source` names
    // the file in log lines. False when the text is not a table at all (the table is then empty).
    bool LoadFromText(std::string_view text, std::string_view source, const ItemConfigSO& items);
    bool Load(std::string_view path, const ItemConfigSO& items);

    // A Clone of the first row whose level is `level` (it shares the row's slot records); nothing
    // when no row has it.
    std::optional<LevelData> GetLevelData(int32_t level) const;
    // A complete copy of the table (rows, units, layers and slot records all new), as the level
    // runner keeps its working copy.
    LevelConfigSO DeepCopy() const;

    // The level number of a refused row, when the row's number could be read.
    std::optional<int32_t> RefusedLevel(const molvane::ConfigRefusal& refusal) const;

private:
    std::map<size_t, int32_t> _refusedLevels;  // row -> its level number, for the refused rows
};
