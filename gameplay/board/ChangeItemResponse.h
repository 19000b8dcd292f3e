#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/board/CellItemData.h"
#include "gameplay/board/GridCellData.h"
#include "gameplay/board/GridUnitData.h"

// One slot changed by a booster effect. `unit` and `grid` point into the live board and stay valid
// while the unit's layer list is unchanged; `cell` is the slot record itself.
struct ChangeItemItemData {
    GridUnitData* unit = nullptr;
    GridCellData* grid = nullptr;
    CellItemRef cell;
    int32_t gridIndex = 0;  // the layer's index in the unit
    int32_t cellIndex = 0;  // the slot's index in the layer

    ChangeItemItemData() = default;
    ChangeItemItemData(GridUnitData* unit_, GridCellData* grid_, CellItemRef cell_, int32_t gridIndex_,
                       int32_t cellIndex_)
        : unit(unit_), grid(grid_), cell(std::move(cell_)), gridIndex(gridIndex_), cellIndex(cellIndex_) {}
};

// The slots a booster effect changed.
struct ChangeItemResponse {
    std::vector<ChangeItemItemData> items;
};
