#pragma once

#include <cstdint>

// Why the board refused a pick, a drop or a move.
enum class EMoveRefusal : int32_t {
    None = 0,      // allowed (the move was made)
    NotPlaying,    // the level has ended
    NoSuchUnit,    // a unit index outside the board
    NoSuchSlot,    // a slot index outside 0 to 2
    NoShelf,       // an empty position (kind None) neither gives nor takes items
    EmptySlot,     // the source slot holds no item
    NotDroppable,  // the target shelf takes no items (Limited)
    SlotTaken,     // the target slot holds an item
    Disabled,      // the shelf neither gives nor takes items for now (a closed Roller)
    Locked,        // the shelf is chained until its turns have passed
};
