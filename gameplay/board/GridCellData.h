#pragma once

#include <array>
#include <cstdint>

#include "gameplay/board/CellItemData.h"

// One layer of a shelf unit: always exactly three slots, left to right.
//
// Copying a layer gives a new slot array that holds the same slot records (what Clone does);
// DeepClone gives new records as well.
struct GridCellData {
    static constexpr int kSlotCount = 3;

    std::array<CellItemRef, kSlotCount> gridCells;

    // A layer with three new empty slots.
    GridCellData();
    // A layer holding these records; a missing record becomes a new empty slot.
    GridCellData(CellItemRef left, CellItemRef middle, CellItemRef right);
    // A layer with three new slots holding these ids (0 for empty).
    static GridCellData FromIds(int32_t left, int32_t middle, int32_t right);

    // (The tests below read all three slots without stopping early: the board asks them on every
    // move, and which slot decides is as good as random.)
    // Number of slots that hold an item.
    int ItemCount() const { return (Id(0) != 0) + (Id(1) != 0) + (Id(2) != 0); }
    // Some slot holds an item.
    bool HasItem() const { return (Id(0) | Id(1) | Id(2)) != 0; }
    // All three slots hold an item.
    bool IsFull() const { return ItemCount() == kSlotCount; }
    // The first slot holds an item and all three slots hold that same id (the hidden flag plays no part).
    bool IsMatch() const {
        const int32_t first = Id(0);
        return (first != 0) + (Id(1) == first) + (Id(2) == first) == kSlotCount;
    }
    // A new slot array holding the same slot records.
    GridCellData Clone() const { return *this; }
    // A new slot array with new records of the same contents.
    GridCellData DeepClone() const;

    // The id in a slot (0 for an empty or missing slot).
    int32_t IdAt(int slot) const {
        if (slot < 0 || slot >= kSlotCount) return 0;
        return Id(slot);
    }

private:
    // The id in a slot known to exist (0 for a missing record).
    int32_t Id(int slot) const {
        const CellItemData* record = gridCells[static_cast<size_t>(slot)].get();
        return record ? record->ItemId : 0;
    }
};
