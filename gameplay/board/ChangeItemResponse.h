#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gameplay/board/CellItemData.h"

class BoardModel;
struct GridCellData;
struct GridUnitData;

// A slot's place on the board: the unit's index, the layer's index in the unit, the slot's in the layer.
struct ChangeItemPlace {
    int32_t unitIndex = -1;
    int32_t gridIndex = 0;
    int32_t cellIndex = 0;

    bool operator==(const ChangeItemPlace&) const = default;
};

// One slot changed by a booster effect, named by its place on the board (unit, layer and slot
// indexes, which stay true while layers come and go elsewhere) and by the slot record itself.
struct ChangeItemItemData {
    int32_t unitIndex = -1;  // the unit's index on the board
    CellItemRef cell;        // the slot record
    int32_t gridIndex = 0;   // the layer's index in the unit
    int32_t cellIndex = 0;   // the slot's index in the layer
    // A reshuffle (Refresh): where the item that the slot holds now was before; unitIndex -1 for
    // the other effects, which change items where they are.
    ChangeItemPlace from;

    ChangeItemItemData() = default;
    ChangeItemItemData(int32_t unitIndex_, CellItemRef cell_, int32_t gridIndex_, int32_t cellIndex_)
        : unitIndex(unitIndex_), cell(std::move(cell_)), gridIndex(gridIndex_), cellIndex(cellIndex_) {}

    ChangeItemPlace Place() const { return {unitIndex, gridIndex, cellIndex}; }
    // The unit and the layer on `board`; null when the board has no such unit or layer.
    GridUnitData* Unit(BoardModel& board) const;
    GridCellData* Grid(BoardModel& board) const;
};

// The slots a booster effect changed.
struct ChangeItemResponse {
    std::vector<ChangeItemItemData> items;
};
