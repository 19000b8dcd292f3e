/*
 * Decides whether a level is fit to play and says why not, as a list of sentences that is empty
 * when the level is accepted. ValidateRow starts from the authored texts and Validate from
 * finished units; both check number, time and units, and go on to the board only if no reason has
 * been found so far. ValidateBoard runs that last stage alone. The checks append to one shared
 * list rather than stopping at the first problem. ValidateLevelNumbers is separate and looks for
 * gaps across a whole table.
 */
#include "gameplay/board/LevelValidator.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/resources/Resources.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/GridKindRule.h"
#include "gameplay/board/LevelDataParser.h"
#include "gameplay/core/ItemConfigSO.h"

namespace {

// A kind without an enum name is shown by its number, so the message still identifies a unit whose
// kind is out of range.
std::string UnitName(int index, EGridType type) {
    const std::string_view name = molvane::EnumName(type).value_or("");
    return "unit " + std::to_string(index) + " (" +
           (name.empty() ? "kind " + std::to_string(static_cast<int32_t>(type)) : std::string(name)) + ")";
}

std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void CheckTime(float time, std::vector<std::string>& reasons) {
    // isfinite is needed besides the comparison: NaN <= 0 is false, so NaN would otherwise pass,
    // and so would infinity.
    if (!std::isfinite(time) || time <= 0) {
        reasons.push_back("time: " + Shown(time) + " is not above 0");
    }
}

void CheckNumber(int32_t level, std::vector<std::string>& reasons) {
    if (level <= 0) reasons.push_back("level: " + std::to_string(level) + " is not above 0");
}

// Keeps going after each problem, so the author sees them together. It also accepts a list of the
// wrong length, and the loops therefore run over units.size() and not over 15.
void CheckUnits(const std::vector<GridUnitData>& units, const ItemConfigSO& items,
                std::vector<std::string>& reasons) {
    if (static_cast<int>(units.size()) != LevelData::kUnitCount) {
        reasons.push_back("has " + std::to_string(units.size()) + " units, expected " +
                          std::to_string(LevelData::kUnitCount));
    }
    // Totals over all layers of all units, hidden ones included. An ordered map makes the reasons
    // come out by rising item id.
    std::map<int32_t, int> counts;
    std::set<int32_t> unknownReported;
    std::set<int32_t> templateReported;
    for (int u = 0; u < static_cast<int>(units.size()); ++u) {
        const GridUnitData& unit = units[u];
        const int32_t kind = static_cast<int32_t>(unit.gridType);
        if (!IsKnownGridType(kind)) {
            reasons.push_back("unit " + std::to_string(u) + ": kind " + std::to_string(kind) +
                              " is not from " + std::to_string(kGridTypeMin) + " to " +
                              std::to_string(kGridTypeMax));
        }
        if (unit.gridType == EGridType::None && !unit.grids.empty()) {
            reasons.push_back(UnitName(u, unit.gridType) + " has layers, but no shelf stands there");
        }
        if (unit.gridType != EGridType::None && IsKnownGridType(kind) && unit.grids.empty()) {
            reasons.push_back(UnitName(u, unit.gridType) + " has no layers");
        }
        if (IsKnownGridType(kind)) {
            const std::string path = std::string(BoardTemplates::GRIDS_FOLDER) +
                                     std::string(molvane::EnumName(unit.gridType).value_or(""));
            // insert runs only once HasPrefab has failed, so a kind is reported at its first unit
            // and not again: five units of a kind without a template give one reason.
            if (!engine::Resources::HasPrefab(path) && templateReported.insert(kind).second) {
                reasons.push_back(UnitName(u, unit.gridType) + ": this build has no shelf template \"" +
                                  path + "\"");
            }
        }

        for (int l = 0; l < static_cast<int>(unit.grids.size()); ++l) {
            const GridCellData& layer = unit.grids[l];
            for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                const int32_t id = layer.IdAt(s);
                // 0 is an empty slot, not an item, so it is neither looked up nor counted.
                if (id == 0) continue;
                ++counts[id];
                // An unknown id is reported once, at the first place found, but each of its slots
                // has already been counted above. It can therefore also get a reason from the
                // multiple-of-3 check.
                if (!items.HasItem(id) && unknownReported.insert(id).second) {
                    reasons.push_back("unknown item id " + std::to_string(id) + " (unit " +
                                      std::to_string(u) + ", layer " + std::to_string(l) + ", slot " +
                                      std::to_string(s) + ")");
                }
            }
        }
        if (!unit.grids.empty() && unit.grids.front().IsMatch()) {
            reasons.push_back(UnitName(u, unit.gridType) + ": the front layer is already a match of item " +
                              std::to_string(unit.grids.front().IdAt(0)));
        }
    }
    for (const auto& [id, count] : counts) {
        // An item found 7 times leaves 7 % 3 = 1 and is refused; 6 times leaves 0 and passes.
        if (count % 3 != 0) {
            reasons.push_back("item " + std::to_string(id) + " appears " + std::to_string(count) +
                              " times, not a multiple of 3");
        }
    }
    // The map has no entries when every slot is empty, and the loop above then says nothing, so
    // this case needs a reason of its own.
    if (counts.empty()) reasons.push_back("has no items");
    bool takesDrops = false;
    // One unit whose kind rule takes drops is enough for the whole board.
    for (const auto& unit : units) takesDrops |= GridKindRule::For(unit.gridType).EverTakesDrops();
    if (!takesDrops) reasons.push_back("no shelf takes a drop (every shelf is None or Limited)");
}

// Whether the board can be played and won; only for a level whose units are sound.
void CheckBoard(const LevelData& level, LevelValidator::EWinSearch search,
                std::vector<std::string>& reasons) {
    // DeepClone gives the board its own slot records. A Clone would share them with the caller's
    // level.
    const BoardModel board(level.DeepClone());
    // Returns here so that a lost start gets this more exact reason alone, and not the general one
    // below as well.
    if (board.State() == EBoardState::Lose) {
        reasons.push_back("no move is possible at the start: every front layer is full");
        return;
    }
    if (BoardSolver::Moves(board).empty()) {
        reasons.push_back("no move is possible at the start");
        return;
    }
    // Without the search, acceptance means only that a first move exists, not that the level can
    // be won.
    if (search == LevelValidator::EWinSearch::None) return;
    BoardSolver solver(LevelValidator::kWinSearchLimit);
    if (solver.Solve(board)) return;
    // NoWin is a verdict on the level. Any other failure means only that the search reached its
    // position limit, so the level may still have a win; it is refused all the same.
    if (solver.Outcome() == BoardSolver::EOutcome::NoWin) {
        reasons.push_back("cannot be won: every sequence of moves ends without a win");
    } else {
        reasons.push_back("no win found within " + std::to_string(solver.NodeLimit()) + " positions");
    }
}

}  // namespace

std::vector<std::string> LevelValidator::ValidateRow(const LevelRow& row, const ItemConfigSO& items,
                                                     LevelData* built, EWinSearch search) {
    std::vector<std::string> reasons;
    CheckNumber(row.level, reasons);
    CheckTime(row.time, reasons);

    LevelData level;
    level.level = row.level;
    level.time = row.time;
    level.gridMapString = row.gridMapString;
    level.itemDataString = row.itemDataString;
    const bool mapRead =
        LevelDataParser::ParseGridMapString(row.gridMapString, level.gridUnitDatas, &reasons);
    // The item text is read only after a good map. A failed map leaves no units, and every entry
    // would then be reported for its unit index, hiding the real problem.
    const bool itemsRead =
        mapRead && LevelDataParser::ParseItemDataString(row.itemDataString, level.gridUnitDatas, &reasons);

    // Index ranges are checked even when the map failed, since they do not depend on it; the unit
    // itself is touched only when it exists. If an index occurs twice, the later value stays.
    for (const auto& [index, value] : row.gridValues) {
        if (index < 0 || index >= LevelData::kUnitCount) {
            reasons.push_back("gridValues: unit index " + std::to_string(index) + " is not from 0 to " +
                              std::to_string(LevelData::kUnitCount - 1));
        } else if (mapRead) {
            GridUnitData& unit = level.gridUnitDatas[index];
            // Set before the kind is checked, which does no harm: for any kind but Bonus a reason
            // follows, and the level is then not handed out.
            unit.value = value;
            if (unit.gridType != EGridType::Bonus) {
                reasons.push_back("gridValues: " + UnitName(index, unit.gridType) + " is not a Bonus shelf");
            }
        }
    }
    // Skipped when either text failed, since units without their layers would bring reasons such
    // as "has no layers" that only repeat the parse failure.
    if (itemsRead) CheckUnits(level.gridUnitDatas, items, reasons);
    if (reasons.empty()) CheckBoard(level, search, reasons);

    // `built` is written only for an accepted level and otherwise keeps its old content. It may be
    // null when only the reasons are wanted.
    if (reasons.empty() && built) *built = std::move(level);
    return reasons;
}

std::vector<std::string> LevelValidator::Validate(const LevelData& level, const ItemConfigSO& items,
                                                  EWinSearch search) {
    std::vector<std::string> reasons;
    CheckNumber(level.level, reasons);
    CheckTime(level.time, reasons);
    CheckUnits(level.gridUnitDatas, items, reasons);
    if (reasons.empty()) CheckBoard(level, search, reasons);
    return reasons;
}

// Checks neither number, time nor units, so the caller must already know that the units are sound.
std::vector<std::string> LevelValidator::ValidateBoard(const LevelData& level, EWinSearch search) {
    std::vector<std::string> reasons;
    CheckBoard(level, search, reasons);
    return reasons;
}

std::vector<std::string> LevelValidator::ValidateLevelNumbers(const std::vector<int32_t>& levels) {
    std::vector<std::string> reasons;
    if (levels.empty()) {
        reasons.push_back("the table has no levels");
        return reasons;
    }
    // The set sorts the numbers and merges repeats, so neither table order nor a level listed
    // twice counts as a gap.
    std::set<int32_t> numbers;
    for (int32_t level : levels) {
        if (level > 0) numbers.insert(level);
    }
    // The next number that should come. For 5, 1, 2, 2 the set is 1, 2, 5: after 2 it stands at 3,
    // and meeting 5 gives "levels 3 to 4 are missing". With 4 instead of 5, only level 3 is named.
    // Nothing is reported past the highest number, as the table sets its own end.
    int32_t expected = 1;
    for (int32_t level : numbers) {
        if (level > expected) {
            reasons.push_back(level - 1 == expected ? "level " + std::to_string(expected) + " is missing"
                                                    : "levels " + std::to_string(expected) + " to " +
                                                          std::to_string(level - 1) + " are missing");
        }
        expected = level + 1;
    }
    return reasons;
}
