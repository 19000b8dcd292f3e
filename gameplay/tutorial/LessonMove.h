#pragma once

#include <optional>

class BoardModel;

// The move the first lesson's hand shows: an item of a front slot dragged into an empty front slot
// of another shelf, as the board allows it. The board model decides: the first move in board order
// whose drop completes three of a kind; else the first that puts the item beside one of its kind;
// else the first move allowed at all.
struct LessonMove {
    int fromUnit = -1;
    int fromSlot = -1;
    int toUnit = -1;
    int toSlot = -1;

    bool operator==(const LessonMove&) const = default;

    // Nothing when the board allows no move.
    static std::optional<LessonMove> Find(const BoardModel& board);
};
