/*
 * Searches pairs of pickable and droppable slots on different shelves and keeps the move of
 * highest worth. Find walks the board and filters with CanPick and CanDrop; Worth then plays each
 * candidate on a snapshot, so the real board stays as it was.
 */
#include "gameplay/tutorial/LessonMove.h"

#include "gameplay/board/BoardModel.h"

namespace {

// 2: the drop matches; 1: the item lands beside one of its kind; 0: any other allowed move.
int Worth(const BoardModel& board, const LessonMove& move) {
    BoardModel trial = board.Snapshot();
    // Read before the trial move changes the slot. The record is used without a null check, so
    // callers must pass a slot that CanPick accepted, as Find does.
    const int32_t id = trial.FrontRecord(move.fromUnit, move.fromSlot)->ItemId;
    if (!trial.Move(move.fromUnit, move.fromSlot, move.toUnit, move.toSlot).matches.empty()) return 2;
    for (int slot = 0; slot < GridCellData::kSlotCount; ++slot) {
        const CellItemRef record = board.FrontRecord(move.toUnit, slot);
        if (slot != move.toSlot && record && record->ItemId == id) return 1;
    }
    return 0;
}

}  // namespace

std::optional<LessonMove> LessonMove::Find(const BoardModel& board) {
    std::optional<LessonMove> best;
    // Below the lowest worth, so the first allowed move is taken even when it rates 0.
    int bestWorth = -1;
    for (int from = 0; from < board.UnitCount(); ++from) {
        for (int fromSlot = 0; fromSlot < GridCellData::kSlotCount; ++fromSlot) {
            if (!board.CanPick(from, fromSlot)) continue;
            for (int to = 0; to < board.UnitCount(); ++to) {
                if (to == from) continue;
                for (int toSlot = 0; toSlot < GridCellData::kSlotCount; ++toSlot) {
                    if (!board.CanDrop(to, toSlot)) continue;
                    const LessonMove move{from, fromSlot, to, toSlot};
                    const int worth = Worth(board, move);
                    // Strictly greater keeps the earliest of equals: worths 0, 1, 1 leave the
                    // second move as best.
                    if (worth > bestWorth) {
                        best = move;
                        bestWorth = worth;
                        if (worth == 2) return best;
                    }
                }
            }
        }
    }
    return best;
}
