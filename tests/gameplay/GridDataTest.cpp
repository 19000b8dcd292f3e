/*
 * Checks the board's plain data without a scene: layers of three slots, units that stack such
 * layers, whole levels, and the table of unit positions. Many cases are written as text: MakeLevel
 * turns a grid map and an item string such as 0:1-2-0|4-4-4 (unit, then its layers from the front)
 * into a level, and Describe turns units back into that item form, so results compare as strings.
 * Slots are held by pointer, so several tests look at whether two layers share a slot record or
 * own separate ones. The tests share no state and can run in any order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridCellData.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/LevelData.h"
#include "tests/gameplay/BoardTestSupport.h"

using boardtest::Describe;
using boardtest::MakeLevel;

namespace {

struct LayerCase {
    int32_t left, middle, right;
    bool hidden;
    int count;
    bool full;
    bool match;
};

TEST(GridCellData, CountsFullAndMatch) {
    // Id 0 is an empty slot and any other id is an item, even a negative one: -2 three times is
    // full and a match. A match needs three equal items, so 0-0-0 is none.
    const LayerCase cases[] = {
        {5, 5, 5, false, 3, true, true},   {5, 5, 5, true, 3, true, true},
        {0, 0, 0, false, 0, false, false}, {5, 5, 0, false, 2, false, false},
        {0, 5, 5, false, 2, false, false}, {5, 5, 6, false, 3, true, false},
        {6, 5, 5, false, 3, true, false},  {-2, -2, -2, false, 3, true, true},
    };
    for (const auto& c : cases) {
        GridCellData layer = GridCellData::FromIds(c.left, c.middle, c.right);
        // Hiding the items must change none of the three answers, as the two 5-5-5 rows show.
        for (auto& cell : layer.gridCells) cell->isUnknown = c.hidden;
        SCOPED_TRACE(std::to_string(c.left) + "-" + std::to_string(c.middle) + "-" + std::to_string(c.right));
        EXPECT_EQ(layer.ItemCount(), c.count);
        EXPECT_EQ(layer.IsFull(), c.full);
        EXPECT_EQ(layer.IsMatch(), c.match);
    }
}

TEST(GridCellData, NewLayerHasThreeOwnEmptySlots) {
    GridCellData layer;
    for (const auto& cell : layer.gridCells) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->ItemId, 0);
    }
    EXPECT_NE(layer.gridCells[0], layer.gridCells[1]);
    // A null slot is replaced by an empty one, so code that walks a layer never meets a null
    // pointer; only the 4 is counted.
    GridCellData missing(nullptr, NewCellItem(4), nullptr);
    EXPECT_NE(missing.gridCells[0], nullptr);
    EXPECT_EQ(missing.ItemCount(), 1);
}

struct TopLayerCase {
    EGridType type;
    const char* layers;  // "" for no layer
    bool full;
};

TEST(GridUnitData, TopLayerFullForTheLoseTest) {
    // Only the front layer decides: 1-2-0 over 4-4-4 still has room. A unit with no layers counts
    // as full, and so do the Limited rows, even with all slots empty. A Locked unit with a free
    // slot is not full.
    const TopLayerCase cases[] = {
        {EGridType::Normal, "1-2-3", true},
        {EGridType::Normal, "1-2-0|4-4-4", false},
        {EGridType::Normal, "", true},
        {EGridType::None, "", true},
        {EGridType::Limited, "0-1-0|0-2-0", true},
        {EGridType::Limited, "0-0-0", true},
        {EGridType::Locked, "1-0-2", false},
        {EGridType::Roller, "1-2-3", true},
    };
    for (const auto& c : cases) {
        LevelData level = MakeLevel("1-0-0 0-0-0 0-0-0 0-0-0 0-0-0",
                                    c.layers[0] ? std::string("0:") + c.layers : std::string());
        GridUnitData& unit = level.gridUnitDatas[0];
        // The map builds unit 0 as Normal; the kind is replaced afterwards, so the same layers can
        // be tried with any kind.
        unit.gridType = c.type;
        SCOPED_TRACE(std::string(molvane::EnumName(c.type).value_or("")) + " " + c.layers);
        EXPECT_EQ(unit.IsTopLayerFull(), c.full);
    }
}

TEST(GridUnitData, RefreshKeepsOnlyLayersWithItems) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Empty layers are dropped and the others keep their order. If nothing would remain, one empty
    // layer stays, so a unit always has a front layer after the refresh.
    const Case cases[] = {
        {"0:0-0-0|1-0-0|0-0-0|2-2-0", "0:1-0-0|2-2-0"},
        {"0:0-0-0|0-0-0", "0:0-0-0"},
        {"0:1-2-3", "0:1-2-3"},
    };
    for (const auto& c : cases) {
        LevelData level = MakeLevel("1-0-0 0-0-0 0-0-0 0-0-0 0-0-0", c.before);
        level.gridUnitDatas[0].RefreshGridUnitData();
        EXPECT_EQ(Describe(level.gridUnitDatas), c.after) << c.before;
    }
    // The same holds for a unit that never had a layer: one is added.
    GridUnitData bare;
    bare.gridType = EGridType::Normal;
    bare.RefreshGridUnitData();
    EXPECT_EQ(bare.grids.size(), 1u);
}

TEST(GridUnitData, LayerLookups) {
    LevelData level = MakeLevel("1-0-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:0-0-0|4-5-0|0-0-0|6-0-0");
    const GridUnitData& unit = level.gridUnitDatas[0];
    EXPECT_EQ(unit.ItemCount(), 3);
    EXPECT_FALSE(unit.IsEmpty());
    // Counts every layer, empty ones included, so index 3 is the last, 6-0-0; an index outside the
    // list gives null.
    ASSERT_NE(unit.GetGridCellAtIndex(3), nullptr);
    EXPECT_EQ(unit.GetGridCellAtIndex(3)->IdAt(0), 6);
    EXPECT_EQ(unit.GetGridCellAtIndex(4), nullptr);
    EXPECT_EQ(unit.GetGridCellAtIndex(-1), nullptr);

    // Counts only layers with items: 0 is 4-5-0, 1 is 6-0-0, and 2 finds nothing.
    auto second = unit.GetGridNoEmpty(0);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->IdAt(1), 5);
    EXPECT_EQ(second->gridCells[0], unit.grids[1].gridCells[0]) << "a Clone shares the slot records";
    ASSERT_TRUE(unit.GetGridNoEmpty(1).has_value());
    EXPECT_EQ(unit.GetGridNoEmpty(1)->IdAt(0), 6);
    EXPECT_FALSE(unit.GetGridNoEmpty(2).has_value());
}

TEST(GridUnitData, LineupLimitedGridPutsEachItemInAMiddleSlot) {
    // Items are taken layer by layer from left to right, each into a layer of its own: 1, 2, then
    // the two 3s. The empty layer adds nothing, so three layers become four.
    LevelData level = MakeLevel("3-0-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-2|0-0-0|3-3-0");
    level.gridUnitDatas[0].LineupLimitedGrid();
    EXPECT_EQ(Describe(level.gridUnitDatas), "0:0-1-0|0-2-0|0-3-0|0-3-0");
    EXPECT_EQ(level.gridUnitDatas[0].gridType, EGridType::Limited);

    // With no item to line up, the unit turns back into a Normal one.
    GridUnitData empty;
    empty.gridType = EGridType::Limited;
    empty.grids.emplace_back();
    empty.LineupLimitedGrid();
    EXPECT_EQ(empty.gridType, EGridType::Normal);
}

TEST(GridUnitData, ReorganizeGivesLayersAndLockedTurns) {
    // Locked values drawn from the given generator: the same seed draws the same values.
    const auto draws = [](uint64_t seed) {
        // The generator is made anew on each call, so the sequence depends on the seed alone.
        engine::SystemRandom random(seed);
        std::vector<int32_t> values;
        for (int i = 0; i < 50; ++i) {
            GridUnitData locked;
            locked.gridType = EGridType::Locked;
            locked.Reorganize(random);
            EXPECT_EQ(locked.grids.size(), 1u);
            EXPECT_GE(locked.value, 2);
            EXPECT_LE(locked.value, 4);
            values.push_back(locked.value);
        }
        return values;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    engine::SystemRandom random(7);
    GridUnitData limited;
    limited.gridType = EGridType::Limited;
    // A Limited unit is lined up instead: 4-5-0 becomes 0-4-0 in front of 0-5-0.
    limited.grids.push_back(GridCellData::FromIds(4, 5, 0));
    limited.Reorganize(random);
    EXPECT_EQ(Describe(std::vector<GridUnitData>{limited}), "0:0-4-0|0-5-0");
}

TEST(LevelData, CloneSharesSlotRecordsDeepCloneDoesNot) {
    LevelData row = MakeLevel("1-1-1 1-1-1 1-1-1 1-1-1 1-1-1", "3:1-2-0|4-4-0");
    row.gridMapString = "authored";
    row.itemDataString = "authored";
    row.gridUnitDatas[3].value = 9;

    LevelData first = row.Clone();
    LevelData second = row.Clone();
    EXPECT_TRUE(first.gridMapString.empty());
    EXPECT_TRUE(first.itemDataString.empty());
    EXPECT_EQ(first.gridUnitDatas[3].value, 9);
    // Writes through the slot record that the row and both clones point to, so the 7 appears in
    // all three.
    first.gridUnitDatas[3].grids[0].gridCells[0]->ItemId = 7;
    EXPECT_EQ(row.gridUnitDatas[3].grids[0].IdAt(0), 7);
    EXPECT_EQ(second.gridUnitDatas[3].grids[0].IdAt(0), 7);
    first.gridUnitDatas[3].grids.erase(first.gridUnitDatas[3].grids.begin());
    EXPECT_EQ(row.gridUnitDatas[3].grids.size(), 2u) << "layer lists are the copy's own";

    // A deep copy keeps the text fields, which Clone leaves empty, and has its own slots: changing
    // its 4 to 8 leaves the row's 4 as it was.
    LevelData deep = row.DeepClone();
    EXPECT_EQ(deep.gridMapString, "authored");
    deep.gridUnitDatas[3].grids[1].gridCells[0]->ItemId = 8;
    EXPECT_EQ(row.gridUnitDatas[3].grids[1].IdAt(0), 4);
}

TEST(LevelData, CountsUnitsOfAKind) {
    // Fifteen fields: five 0s, eight 1s, one 2 and one 4, which makes five None, eight Normal, one
    // Locked and one Bonus.
    LevelData level = MakeLevel("1-0-1 2-0-1 1-0-4 1-0-1 1-0-1", "");
    EXPECT_EQ(level.GetTotalGridType(EGridType::None), 5);
    EXPECT_EQ(level.GetTotalGridType(EGridType::Normal), 8);
    EXPECT_EQ(level.GetTotalGridType(EGridType::Locked), 1);
    EXPECT_EQ(level.GetTotalGridType(EGridType::Bonus), 1);
    EXPECT_EQ(level.GetTotalGridType(EGridType::Roller), 0);
}

TEST(GameData, GridPositionsFollowTheBoardLayout) {
    ASSERT_EQ(GameData::GridPositionData.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        const engine::Vector3 p = GameData::GridPositionData.at(i);
        // Units are numbered down each column, five to a column, and the middle column sits 1.35
        // lower. Unit 7 is column 1, row 2: x is 0 and y is 7.35 - 5.4 - 1.35 = 0.6.
        const int column = i / 5, row = i % 5;
        EXPECT_FLOAT_EQ(p.x, (column - 1) * 3.5f) << i;
        EXPECT_NEAR(p.y, 7.35f - 2.7f * row - (column == 1 ? 1.35f : 0), 1e-4) << i;
        EXPECT_FLOAT_EQ(p.z, 1) << i;
    }
}

}  // namespace
