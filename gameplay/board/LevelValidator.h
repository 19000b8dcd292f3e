#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelRow.h"

class ItemConfigSO;

// Checks a level before the game may play it. A sound level has a number above 0, 15 units of kinds
// 0 to 7 whose shelf templates this build has, layers on every shelf but None and none on None, a
// value (gridValues) only on Bonus shelves, only item ids of the item table, each id a multiple of 3
// times, at least one item, no front layer that is already a match, a time above 0, and well-formed
// texts; and on its board some shelf takes drops, a move is possible at the start, and a bounded
// search of the moves (BoardSolver) finds a win.
//
// The search runs where levels are authored and checked (levelcheck, the shipped-level test, the
// generator); loading the table checks everything but the win (EWinSearch::None), so the game's
// start stays fast with hundreds of levels.
class LevelValidator {
public:
    // Positions the win search may visit per level before it gives up.
    static constexpr int kWinSearchLimit = 100000;

    enum class EWinSearch {
        Full,  // no win within kWinSearchLimit positions refuses the level
        None,  // the board is checked for a move at the start only
    };

    // Parses and checks an authored row. Returns every reason to refuse it (empty: sound); when the
    // row is sound and `built` is given, it receives the level with its units and values.
    static std::vector<std::string> ValidateRow(const LevelRow& row, const ItemConfigSO& items,
                                                LevelData* built = nullptr,
                                                EWinSearch search = EWinSearch::Full);
    // Checks a level's number, time, units and board (the texts are not read).
    static std::vector<std::string> Validate(const LevelData& level, const ItemConfigSO& items,
                                             EWinSearch search = EWinSearch::Full);
    // Checks only the board of a level whose units are sound: a move at the start and a win.
    static std::vector<std::string> ValidateBoard(const LevelData& level,
                                                  EWinSearch search = EWinSearch::Full);
    // Checks the level numbers of a whole table (every row's, in file order): there is at least
    // one, and they run from 1 without gaps.
    static std::vector<std::string> ValidateLevelNumbers(const std::vector<int32_t>& levels);
};
