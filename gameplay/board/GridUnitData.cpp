/*
 * Copies, counts, looks up and rebuilds the layers of a shelf unit, front layer first. What
 * depends on the shelf kind is asked of its GridKindRule, and Reorganize on a Limited unit comes
 * back from there into LineupLimitedGrid.
 */
#include "gameplay/board/GridUnitData.h"

#include "gameplay/board/GridKindRule.h"

// The layer list is new but the slot records are shared, so a change to a record shows in both
// units.
GridUnitData GridUnitData::Clone() const {
    GridUnitData copy;
    copy.gridType = gridType;
    copy.value = value;
    copy.grids.reserve(grids.size());
    for (const auto& layer : grids) copy.grids.push_back(layer.Clone());
    return copy;
}

GridUnitData GridUnitData::DeepClone() const {
    GridUnitData copy;
    copy.gridType = gridType;
    copy.value = value;
    copy.grids.reserve(grids.size());
    for (const auto& layer : grids) copy.grids.push_back(layer.DeepClone());
    return copy;
}

int GridUnitData::ItemCount() const {
    int count = 0;
    for (const auto& layer : grids) count += layer.ItemCount();
    return count;
}

bool GridUnitData::IsTopLayerFull() const {
    return GridKindRule::For(gridType).FrontCountsAsFull(*this);
}

GridCellData* GridUnitData::GetGridCellAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(grids.size())) return nullptr;
    return &grids[index];
}

const GridCellData* GridUnitData::GetGridCellAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(grids.size())) return nullptr;
    return &grids[index];
}

// The index skips empty layers: with layers A, empty, B, index 1 gives B and index 2 gives
// nothing.
std::optional<GridCellData> GridUnitData::GetGridNoEmpty(int index) const {
    if (index < 0) return std::nullopt;
    int seen = 0;
    for (const auto& layer : grids) {
        if (layer.ItemCount() == 0) continue;
        if (seen == index) return layer.Clone();
        ++seen;
    }
    return std::nullopt;
}

void GridUnitData::RefreshGridUnitData() {
    // Runs from the back so that an erase shifts only layers already checked.
    for (size_t i = grids.size(); i-- > 0;) {
        if (grids[i].ItemCount() == 0) grids.erase(grids.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Keeps at least one layer, so the unit still has a front to drop into.
    if (grids.empty()) grids.emplace_back();
}

void GridUnitData::Reorganize(engine::SystemRandom& random) {
    if (grids.empty()) grids.emplace_back();
    GridKindRule::For(gridType).Reorganize(*this, random);
}

void GridUnitData::LineupLimitedGrid() {
    // With no items there is nothing to hand out: the unit turns Normal and keeps its layers.
    if (ItemCount() == 0) {
        gridType = EGridType::Normal;
        return;
    }
    // The ids are gathered before the layers are cleared. Layers {5,0,7} and {0,9,0} become
    // {0,5,0}, {0,7,0} and {0,9,0}, all with new records.
    std::vector<int32_t> ids;
    for (const auto& layer : grids) {
        for (int slot = 0; slot < GridCellData::kSlotCount; ++slot) {
            if (layer.IdAt(slot) != 0) ids.push_back(layer.IdAt(slot));
        }
    }
    grids.clear();
    grids.reserve(ids.size());
    for (int32_t id : ids) grids.push_back(GridCellData::FromIds(0, id, 0));
}
