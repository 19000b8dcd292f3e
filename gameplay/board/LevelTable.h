#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelRow.h"

class ItemTable;

// The level table: the sound rows of the level file, in file order. Lookups scan the rows and
// return a copy of the first row with the asked level number.
//
// The file is a JSON array of rows, or an object whose "_datas" member is that array. Each row:
//   { "level": 3, "time": 120, "gridMapString": "1-0-1 ...", "itemDataString": "0:1-2-0 ...",
//     "gridValues": { "4": 10 } }            (gridValues may be left out)
// A row that cannot be read or that LevelValidator refuses is logged with its level number and the
// reason (engine::Log::Error) and skipped; the table keeps the rest.
class LevelTable {
public:
    struct Refusal {
        size_t row = 0;                // 1-based position in the file
        std::optional<int32_t> level;  // when the row's level number could be read
        std::vector<std::string> reasons;
        // "level 7 (row 7): reason; reason" or "row 7: reason".
        std::string Describe() const;
    };

    // Reads the rows from the level file's text, checking item ids against `items`; `source` names
    // the file in log lines. False when the text is not a table at all (the table is then empty).
    bool LoadFromText(std::string_view text, std::string_view source, const ItemTable& items);

    // Reads one row object's fields; every field problem is added to `reasons`.
    static bool ReadRow(const nlohmann::json& json, LevelRow& row, std::vector<std::string>& reasons);

    const std::vector<LevelData>& Rows() const { return _datas; }
    const std::vector<Refusal>& Refusals() const { return _refusals; }

    // A Clone of the first row whose level is `level` (it shares the row's slot records); nothing
    // when no row has it.
    std::optional<LevelData> GetLevelData(int32_t level) const;
    // A complete copy of the table (rows, units, layers and slot records all new), as the level
    // runner keeps its working copy.
    LevelTable DeepCopy() const;

private:
    std::vector<LevelData> _datas;
    std::vector<Refusal> _refusals;
};
