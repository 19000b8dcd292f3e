#pragma once

#include <string>
#include <vector>

#include "gameplay/board/LevelData.h"
#include "gameplay/board/LevelRow.h"

class ItemConfigSO;

// Checks a level before the game may play it. A sound level has 15 units of kinds 0 to 7, layers on
// every shelf but None and none on None, only item ids of the item table, each id a multiple of 3
// times, no front layer that is already a match, a time above 0, and well-formed texts.
class LevelValidator {
public:
    // Parses and checks an authored row. Returns every reason to refuse it (empty: sound); when the
    // row is sound and `built` is given, it receives the level with its units and values.
    static std::vector<std::string> ValidateRow(const LevelRow& row, const ItemConfigSO& items,
                                                LevelData* built = nullptr);
    // Checks a level's time and units (the texts are not read).
    static std::vector<std::string> Validate(const LevelData& level, const ItemConfigSO& items);
};
