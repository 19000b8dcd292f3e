/*
 * Builds shelf layers whose missing slots are filled with new empty records, and copies a layer
 * record by record.
 */
#include "gameplay/board/GridCellData.h"

#include <utility>

GridCellData::GridCellData() : gridCells{NewCellItem(), NewCellItem(), NewCellItem()} {}

GridCellData::GridCellData(CellItemRef left, CellItemRef middle, CellItemRef right)
    : gridCells{left ? std::move(left) : NewCellItem(), middle ? std::move(middle) : NewCellItem(),
                right ? std::move(right) : NewCellItem()} {}

GridCellData GridCellData::FromIds(int32_t left, int32_t middle, int32_t right) {
    return GridCellData(NewCellItem(left), NewCellItem(middle), NewCellItem(right));
}

GridCellData GridCellData::DeepClone() const {
    GridCellData copy;
    for (int i = 0; i < kSlotCount; ++i) {
        // Writes into the record the constructor already made, so the copy shares none with this
        // layer; a missing source record leaves an empty slot.
        if (gridCells[i]) *copy.gridCells[i] = *gridCells[i];
    }
    return copy;
}
