// Hidden items: from level 22 one item per 15 slots is drawn hidden, each with another hidden-item
// picture; level 22 always hides the middle item of unit 1's front layer.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

// One row of the table further down, run under five seeds. The two bounds are equal in each row of
// that table, so a row in fact fixes an exact count, for example 4 and 4.
struct HiddenCase {
    const char* name;
    int level;
    const char* gridMap;
    const char* items;
    int atMost;         // hidden items at most
    int atLeast;        // hidden items at least
    bool forcedMiddle;  // unit 1, front layer, middle slot hidden
};

class HiddenItemsTest : public flowtest::LevelScene, public testing::WithParamInterface<HiddenCase> {};

// Every slot of the level, hidden or not, with its picture.
struct Census {
    int hidden = 0;
    std::set<std::string> pictures;
    int hiddenEmpty = 0;
};

// Visits unit, layer and slot in turn. The pictures go into a set, so two hidden items with the
// same picture add one entry, and the set's size falls below the hidden count. The looked-up row
// is dereferenced at once, so a hidden slot's id must have a row in the item config.
Census Count(const LevelData& level, const ItemManager& items) {
    Census census;
    for (const GridUnitData& unit : level.gridUnitDatas)
        for (const GridCellData& layer : unit.grids)
            for (const CellItemRef& slot : layer.gridCells) {
                if (!slot->isUnknown) continue;
                // Does not skip the slot: an empty hidden slot also goes into the hidden count.
                if (slot->IsEmpty()) ++census.hiddenEmpty;
                ++census.hidden;
                census.pictures.insert(
                    items.ItemConfig().GetItemData(std::to_string(slot->ItemId))->unknownSpritePath);
            }
    return census;
}

TEST_P(HiddenItemsTest, HidesOneItemPerFifteenSlotsEachWithAnotherPicture) {
    const HiddenCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        engine::SystemRandom::SeedSequence(seed);
        // A new level for each seed, so marks set under the previous seed are not counted again.
        // The layout and the level number must both be in place before the hiding runs.
        levelManager->SetCurLevelData(boardtest::MakeLevel(c.gridMap, c.items));
        levelManager->SetCurrentLevel(c.level);
        levelManager->SetUpUnknownItems();
        const Census census = Count(levelManager->CurLevelData(), *itemManager);
        EXPECT_LE(census.hidden, c.atMost) << "seed " << seed;
        EXPECT_GE(census.hidden, c.atLeast) << "seed " << seed;
        EXPECT_EQ(census.hiddenEmpty, 0);
        EXPECT_EQ(static_cast<int>(census.pictures.size()), census.hidden) << "no two share a picture";
        if (c.forcedMiddle) {
            EXPECT_TRUE(levelManager->CurLevelData().gridUnitDatas[1].grids[0].gridCells[1]->isUnknown);
        }
    }
}

// Eight units of three layers (72 slots) holding six kinds.
constexpr const char* kEightUnits = "1-1-1 1-1-1 1-1-0 1-1-0 0-0-0";
// The eight units hold 72 items, and 72 / 15 = 4.8, which matches the four hidden items expected
// from level 22 on.
constexpr const char* kSixKinds =
    "0:1-2-3|4-5-6|1-2-3 1:4-5-6|1-2-3|4-5-6 3:1-2-3|4-5-6|1-2-3 5:4-5-6|1-2-3|4-5-6 "
    "6:1-2-3|4-5-6|1-2-3 8:4-5-6|1-2-3|4-5-6 10:1-2-3|4-5-6|1-2-3 11:4-5-6|1-2-3|4-5-6";
// The same 72 items, but of one kind and so with one picture between them. As no two hidden items
// may share a picture, one is hidden instead of four.
constexpr const char* kOneKind =
    "0:1-1-1|1-1-1|1-1-1 1:1-1-1|1-1-1|1-1-1 3:1-1-1|1-1-1|1-1-1 5:1-1-1|1-1-1|1-1-1 "
    "6:1-1-1|1-1-1|1-1-1 8:1-1-1|1-1-1|1-1-1 10:1-1-1|1-1-1|1-1-1 11:1-1-1|1-1-1|1-1-1";

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenItemsTest,
    testing::Values(HiddenCase{"Level21HidesNothing", 21, kEightUnits, kSixKinds, 0, 0, false},
                    HiddenCase{"Level23HidesUpToFour", 23, kEightUnits, kSixKinds, 4, 4, false},
                    HiddenCase{"Level22HidesTheTutorialItem", 22, kEightUnits, kSixKinds, 4, 4, true},
                    HiddenCase{"OneKindHidesOne", 40, kEightUnits, kOneKind, 1, 1, false}),
    [](const testing::TestParamInfo<HiddenCase>& info) { return info.param.name; });

// Items lie on units 0 and 3 alone, so unit 1 has no middle item to force. The 18 items still
// allow one hidden item, as 18 / 15 = 1.2. A plain TEST_F has no parameter, so GetParam() must not
// be called here.
TEST_F(HiddenItemsTest, Level22WithoutTheTutorialSlotSaysSoAndStillHides) {
    engine::LogCapture log;
    levelManager->SetCurLevelData(
        boardtest::MakeLevel(kEightUnits, "0:1-2-3|4-5-6|1-2-3 3:4-5-6|1-2-3|4-5-6"));
    levelManager->SetCurrentLevel(22);
    levelManager->SetUpUnknownItems();
    EXPECT_EQ(log.Count("tutorial level error"), 1);
    EXPECT_GE(Count(levelManager->CurLevelData(), *itemManager).hidden, 1);
}

}  // namespace
