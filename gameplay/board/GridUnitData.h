#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/board/EGridType.h"
#include "gameplay/board/GridCellData.h"

namespace engine {
class SystemRandom;
}

// One shelf unit: a stack of layers, front layer (index 0) first, with its kind and a value whose
// meaning belongs to the kind (a Bonus shelf's points).
struct GridUnitData {
    std::vector<GridCellData> grids;
    EGridType gridType = EGridType::None;
    int32_t value = 0;

    // The same kind and value and a Clone of every layer (the slot records are shared).
    GridUnitData Clone() const;
    // The same kind and value with new layers and new slot records.
    GridUnitData DeepClone() const;

    // Items over all layers.
    int ItemCount() const;
    bool IsEmpty() const {
        for (const auto& layer : grids) {
            if (layer.HasItem()) return false;
        }
        return true;
    }
    // Whether the front layer counts as full, as the unit's kind counts it (GridKindRule): a unit
    // without layers and a None or Limited unit always do. The lose test asks it of every unit.
    bool IsTopLayerFull() const;

    // The layer at that index; nothing when there is no such layer.
    GridCellData* GetGridCellAtIndex(int index);
    const GridCellData* GetGridCellAtIndex(int index) const;
    // Among the layers that hold at least one item, in order, a Clone of the one at `index`.
    std::optional<GridCellData> GetGridNoEmpty(int index) const;

    // Removes every layer that holds no item; a unit left with none gets one new empty layer.
    void RefreshGridUnitData();
    // Gives a unit with no layer one empty layer; then the kind's rule reorganizes it: a Locked unit
    // draws a random value from 2 to 4 from `random`, a Limited unit is lined up (LineupLimitedGrid).
    void Reorganize(engine::SystemRandom& random);
    // A unit without items becomes Normal; otherwise every item is moved into a layer of its own,
    // in its middle slot, in layer and slot order.
    void LineupLimitedGrid();
};
