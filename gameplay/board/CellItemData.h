#pragma once

#include <cstdint>
#include <memory>

// One slot of a layer: empty (ItemId 0) or holding one item. The record itself travels with the
// item when it is dragged to another slot, and a copy of a level shares its slot records with the
// row it was copied from, so slots hold records by shared reference (CellItemRef).
struct CellItemData {
    int32_t ItemId = 0;      // 0: empty; otherwise the item's id (its decimal text keys the item table)
    bool isUnknown = false;  // hidden: drawn with the item's hidden-item picture until revealed

    bool IsEmpty() const { return ItemId == 0; }
};

using CellItemRef = std::shared_ptr<CellItemData>;

// A new slot record (empty unless an id is given).
inline CellItemRef NewCellItem(int32_t itemId = 0, bool isUnknown = false) {
    return std::make_shared<CellItemData>(CellItemData{itemId, isUnknown});
}
