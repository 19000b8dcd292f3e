/*
 * Resolves a changed slot's stored indexes to its unit and layer, giving null when the unit is
 * missing.
 */
#include "gameplay/board/ChangeItemResponse.h"

#include "gameplay/board/BoardModel.h"

GridUnitData* ChangeItemItemData::Unit(BoardModel& board) const {
    return board.Unit(unitIndex);
}

GridCellData* ChangeItemItemData::Grid(BoardModel& board) const {
    GridUnitData* unit = Unit(board);
    return unit ? unit->GetGridCellAtIndex(gridIndex) : nullptr;
}
