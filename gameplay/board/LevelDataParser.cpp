/*
 * Turns the two authored level texts into board units, and units back into text. The grid map has
 * to be parsed first, because it creates the units whose indexes the item text names. Both parsers
 * cut the text with Split, read the numbers with ReadInt and stop at the first problem, which goes
 * through Reporter. They collect results in local storage and touch the caller's list only once
 * the whole text has been read. The exporters write line feeds, which ToSheetText turns back into
 * the spaces that the parsers split on.
 */
#include "gameplay/board/LevelDataParser.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "gameplay/board/LevelData.h"

namespace {

// Gives at least one part: an empty text yields one empty part, and neighbouring or outer
// separators yield empty parts, e.g. "1--2" gives "1", "" and "2". The parsers rely on this to
// notice stray separators. The parts are views into `text`, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Line breaks and tabs are written as visible escapes, so a reason stays on one log line and shows
// why a text did not split. An exported map passed in unconverted, for example, is one row text
// with "\n" in it.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

// OutOfRange is kept apart from NotANumber so that a well-formed number that does not fit int32_t
// gets its own wording in NumberProblem.
enum class NumberError { None, NotANumber, OutOfRange };

// A decimal integer: an optional minus sign and digits, nothing else.
NumberError ReadInt(std::string_view token, int32_t& out) {
    if (token.empty()) return NumberError::NotANumber;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // from_chars skips no spaces and takes no plus sign, so " 3" and "+3" fail. It stops at the
    // first foreign character without an error, so "12x" is caught only by comparing ptr with the
    // end below.
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) return NumberError::OutOfRange;
    if (ec != std::errc() || ptr != last) return NumberError::NotANumber;
    return NumberError::None;
}

std::string NumberProblem(std::string_view token, NumberError error) {
    if (error == NumberError::OutOfRange) return Quoted(token) + " is too large";
    return Quoted(token) + " is not a number";
}

// Collects reasons, or logs them with the whole text when nobody collects.
class Reporter {
public:
    Reporter(std::string_view field, std::string_view text, std::vector<std::string>* errors)
        : field_(field), text_(text), errors_(errors) {}

    // The result is false in both modes, so a parser can report and leave in one statement:
    // `return report.Fail(...)`.
    bool Fail(std::string reason) {
        if (errors_) {
            errors_->push_back(field_ + ": " + reason);
        } else {
            engine::Log::Error("[LevelData] " + field_ + ": " + reason + " in " + Quoted(text_));
        }
        return false;
    }

private:
    std::string field_;
    // A view of the caller's text, so a Reporter must not outlive the parser call that made it.
    std::string_view text_;
    std::vector<std::string>* errors_;
};

}  // namespace

bool LevelDataParser::ParseGridMapString(std::string_view gridMapString,
                                         std::vector<GridUnitData>& gridUnitDatas,
                                         std::vector<std::string>* errors) {
    Reporter report("gridMapString", gridMapString, errors);
    // The split is at single spaces, so a doubled or trailing space adds an empty row text and the
    // count of 5 no longer holds.
    const auto rows = Split(gridMapString, ' ');
    if (static_cast<int>(rows.size()) != LevelData::kRows) {
        return report.Fail("has " + std::to_string(rows.size()) + " row texts, expected " +
                           std::to_string(LevelData::kRows) + " separated by single spaces");
    }
    // Filled row by row as the text runs, then read column by column below. Holding the kinds here
    // also means that a bad token in the last row leaves gridUnitDatas unchanged.
    int32_t kinds[LevelData::kRows][LevelData::kColumns] = {};
    for (int r = 0; r < LevelData::kRows; ++r) {
        const auto tokens = Split(rows[r], '-');
        if (static_cast<int>(tokens.size()) != LevelData::kColumns) {
            return report.Fail("row " + std::to_string(r) + " " + Quoted(rows[r]) + " has " +
                               std::to_string(tokens.size()) + " kinds, expected " +
                               std::to_string(LevelData::kColumns) + " joined by \"-\"");
        }
        for (int c = 0; c < LevelData::kColumns; ++c) {
            const NumberError error = ReadInt(tokens[c], kinds[r][c]);
            if (error != NumberError::None) {
                return report.Fail("row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
                                   NumberProblem(tokens[c], error));
            }
        }
    }
    // Columns form the outer loop because unit index = column * 5 + row. In "1-0-2 ..." the 0 is
    // row 0, column 1, and becomes unit 1 * 5 + 0 = 5.
    for (int c = 0; c < LevelData::kColumns; ++c) {
        for (int r = 0; r < LevelData::kRows; ++r) {
            GridUnitData unit;
            // The number is cast without a range check; LevelValidator refuses kinds outside the
            // known range later.
            unit.gridType = static_cast<EGridType>(kinds[r][c]);
            gridUnitDatas.push_back(std::move(unit));
        }
    }
    return true;
}

bool LevelDataParser::ParseItemDataString(std::string_view itemDataString,
                                          std::vector<GridUnitData>& gridUnitDatas,
                                          std::vector<std::string>* errors) {
    Reporter report("itemDataString", itemDataString, errors);
    struct Entry {
        int32_t unit;
        std::vector<GridCellData> layers;
    };
    // Entries wait here until the whole text has been read, so a failure in a later entry leaves
    // no unit with half of its layers.
    std::vector<Entry> parsed;
    // An empty text still gives one empty entry, so it is refused rather than read as a board
    // without items.
    for (std::string_view entry : Split(itemDataString, ' ')) {
        if (entry.empty()) {
            return report.Fail("an empty entry (two spaces in a row, or a space at the start or end)");
        }
        const auto parts = Split(entry, ':');
        int32_t unitIndex = 0;
        const NumberError indexError = ReadInt(parts[0], unitIndex);
        if (indexError != NumberError::None) {
            return report.Fail("entry " + Quoted(entry) + ": unit index " +
                               NumberProblem(parts[0], indexError));
        }
        // The unit index is the one number here that can arrive with a minus sign, since "-" is
        // the separator inside a layer. The check must come before the index is used on the vector
        // below.
        if (unitIndex < 0) {
            return report.Fail("entry " + Quoted(entry) + ": unit index " + std::to_string(unitIndex) +
                               " is negative");
        }
        // With 15 units the last valid index is 14. With no units every index is refused, which is
        // why the grid map must be parsed beforehand.
        if (unitIndex >= static_cast<int32_t>(gridUnitDatas.size())) {
            return report.Fail("entry " + Quoted(entry) + ": unit index " + std::to_string(unitIndex) +
                               " is not below the number of units, " + std::to_string(gridUnitDatas.size()));
        }
        if (parts.size() < 2) {
            return report.Fail("entry " + Quoted(entry) + ": no \":\" after the unit index");
        }
        if (parts.size() > 2) {
            return report.Fail("entry " + Quoted(entry) + ": more than one \":\"");
        }
        Entry result{unitIndex, {}};
        const auto layerTexts = Split(parts[1], '|');
        for (size_t l = 0; l < layerTexts.size(); ++l) {
            // Where a problem lies; built only for a problem, since an entry may hold many layers.
            const auto where = [&] {
                return "entry " + Quoted(entry) + ", layer " + std::to_string(l) + " " +
                       Quoted(layerTexts[l]);
            };
            // A negative item id cannot get through: "-1-2-3" splits into "", "1", "2" and "3",
            // four tokens, and is refused for having too many slots.
            const auto tokens = Split(layerTexts[l], '-');
            if (tokens.size() > static_cast<size_t>(GridCellData::kSlotCount)) {
                return report.Fail(where() + ": more than " + std::to_string(GridCellData::kSlotCount) +
                                   " slots");
            }
            int32_t ids[GridCellData::kSlotCount] = {};
            // Going over the slots rather than the tokens finds short layers: "1-2" reads slots 0
            // and 1, then reports slot 2 as missing. An empty layer, as in "4:", fails at slot 0
            // as not a number.
            for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                if (s >= static_cast<int>(tokens.size())) {
                    return report.Fail(where() + ": slot " + std::to_string(s) + " is missing");
                }
                const NumberError error = ReadInt(tokens[s], ids[s]);
                if (error != NumberError::None) {
                    return report.Fail(where() + ", slot " + std::to_string(s) + ": " +
                                       NumberProblem(tokens[s], error));
                }
            }
            result.layers.push_back(GridCellData::FromIds(ids[0], ids[1], ids[2]));
        }
        parsed.push_back(std::move(result));
    }
    // Layers are appended, so two entries for the same unit add up in text order: "0:1-1-2
    // 0:3-3-4" gives unit 0 two layers, with 1-1-2 in front. Layers that a unit already holds stay
    // before the new ones.
    for (auto& entry : parsed) {
        auto& grids = gridUnitDatas[entry.unit].grids;
        for (auto& layer : entry.layers) grids.push_back(std::move(layer));
    }
    return true;
}

std::string LevelDataParser::ExportGridMap(const std::vector<GridUnitData>& gridUnitDatas) {
    // The bounds check lets a short list export as a full 5 by 3 map.
    auto kindAt = [&](size_t index) {
        return index < gridUnitDatas.size() ? static_cast<int32_t>(gridUnitDatas[index].gridType) : 0;
    };
    std::string text;
    for (int r = 0; r < LevelData::kRows; ++r) {
        if (r > 0) text += '\n';
        // Undoes the column order of the units: row 1 is made of units 1, 6 and 11.
        text += std::to_string(kindAt(r)) + "-" + std::to_string(kindAt(r + 5)) + "-" +
                std::to_string(kindAt(r + 10));
    }
    return text;
}

std::string LevelDataParser::ExportItemData(const std::vector<GridUnitData>& gridUnitDatas) {
    static constexpr int kOrder[LevelData::kUnitCount] = {0, 3, 6, 9, 12, 1, 4, 7, 10, 13, 2, 5, 8, 11, 14};
    std::string text;
    for (int index : kOrder) {
        // A list shorter than 15 units leaves out the entries of the units it lacks.
        if (index >= static_cast<int>(gridUnitDatas.size())) continue;
        const GridUnitData& unit = gridUnitDatas[index];
        // A unit without layers has no entry: "N:" would not read back.
        if (unit.gridType == EGridType::None || unit.grids.empty()) continue;
        text += std::to_string(index) + ":";
        for (size_t l = 0; l < unit.grids.size(); ++l) {
            if (l > 0) text += '|';
            const GridCellData& layer = unit.grids[l];
            text += std::to_string(layer.IdAt(0)) + "-" + std::to_string(layer.IdAt(1)) + "-" +
                    std::to_string(layer.IdAt(2));
        }
        text += '\n';
    }
    return text;
}

// Trailing line feeds have to go before the rest become spaces, or the text would end in a space
// and ParseItemDataString would refuse the empty last entry. "0:1-2-0\n3:4-4-0\n" becomes "0:1-2-0
// 3:4-4-0".
std::string LevelDataParser::ToSheetText(std::string_view exported) {
    while (!exported.empty() && exported.back() == '\n') exported.remove_suffix(1);
    std::string text(exported);
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}
