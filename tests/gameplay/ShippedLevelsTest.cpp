// Every level and item the game ships: each level row passes the checks the game applies at load,
// and each level can be won by some sequence of moves.

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/LevelConfigSO.h"
#include "gameplay/board/LevelPacing.h"
#include "gameplay/core/ItemConfigSO.h"
#include "tests/gameplay/BoardTestSupport.h"

namespace {

std::string ReadConfig(const std::string& name) {
    const std::string path = std::string(SHELFWISE_SOURCE_DIR) + "/data/Configs/" + name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedTables : public testing::Test {
protected:
    void SetUp() override {
        engine::LogCapture log;
        ASSERT_TRUE(items_.LoadFromText(ReadConfig("ItemConfig.json"), "ItemConfig.json"));
        ASSERT_TRUE(levels_.LoadFromText(ReadConfig("LevelConfig.json"), "LevelConfig.json", items_));
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    }

    ItemConfigSO items_;
    LevelConfigSO levels_;
};

TEST_F(ShippedTables, ItemConfigNamesEveryKindOnce) {
    EXPECT_TRUE(items_.Refusals().empty());
    ASSERT_GE(items_.Datas().size(), 24u);
    std::set<std::string> ids, names, sprites;
    for (const auto& item : items_.Datas()) {
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(ids.insert(item.id).second) << "id used twice";
        EXPECT_FALSE(item.name.empty());
        EXPECT_TRUE(names.insert(item.name).second) << "name used twice";
        EXPECT_EQ(item.spritePath.rfind("Items/item_", 0), 0u) << item.spritePath;
        EXPECT_TRUE(sprites.insert(item.spritePath).second) << "picture used twice";
        EXPECT_FALSE(item.unknownSpritePath.empty());
    }
}

// Where the special shelf kinds and hidden items enter: on the level whose tutorial teaches them.
constexpr int kLimitedFrom = 12, kExtraFrom = 14, kAdsFrom = 17, kLockedFrom = 20, kHiddenFrom = 22,
              kRollerFrom = 23;

int Count(const LevelData& row, EGridType type) {
    return row.GetTotalGridType(type);
}

TEST_F(ShippedTables, LevelsOneToThreeHundredPassTheChecks) {
    for (const auto& refusal : levels_.Refusals()) ADD_FAILURE() << refusal.Describe();
    ASSERT_EQ(levels_.Datas().size(), static_cast<size_t>(LevelPacing::kLastLevel));
    for (int n = 1; n <= LevelPacing::kLastLevel; ++n) EXPECT_EQ(levels_.Datas()[n - 1].level, n);
}

// Each kind is absent before its tutorial level, present on it, and keeps coming back afterwards
// (at least once in every 20 levels).
TEST_F(ShippedTables, ShelfKindsEnterWhereTheirTutorialsTeachThem) {
    struct Case {
        EGridType type;
        int from;
    };
    const Case cases[] = {{EGridType::Limited, kLimitedFrom}, {EGridType::Extra, kExtraFrom},
                          {EGridType::Ads, kAdsFrom},         {EGridType::Locked, kLockedFrom},
                          {EGridType::Roller, kRollerFrom},   {EGridType::Bonus, kExtraFrom + 2}};
    ASSERT_EQ(levels_.Datas().size(), static_cast<size_t>(LevelPacing::kLastLevel));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(molvane::EnumName(c.type).value_or("?")));
        int lastSeen = 0;
        for (const auto& row : levels_.Datas()) {
            const int count = Count(row, c.type);
            if (row.level < c.from) {
                EXPECT_EQ(count, 0) << "level " << row.level << " comes before the tutorial";
            }
            if (count > 0) {
                if (lastSeen > 0) {
                    EXPECT_LE(row.level - lastSeen, 20) << "gone from the mix before " << row.level;
                }
                lastSeen = row.level;
            }
        }
        EXPECT_GT(lastSeen, LevelPacing::kLastLevel - 20) << "gone from the mix at the end";
        if (c.type != EGridType::Bonus) {
            EXPECT_GT(Count(levels_.Datas()[c.from - 1], c.type), 0) << "the tutorial level " << c.from;
        }
    }
}

// The level-start boosters Reveal, Key and Box Adder act on Limited shelves, Locked shelves and empty
// positions; once they can be chosen every level has one to act on.
TEST_F(ShippedTables, LevelStartBoostersFindTheirShelves) {
    for (const auto& row : levels_.Datas()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        EXPECT_GT(Count(row, EGridType::None), 0);
        if (row.level >= kLimitedFrom) {
            EXPECT_GT(Count(row, EGridType::Limited), 0);
        }
        if (row.level >= kLockedFrom) {
            EXPECT_GT(Count(row, EGridType::Locked), 0);
        }
    }
}

TEST_F(ShippedTables, BonusShelvesCarryTheirPoints) {
    for (const auto& row : levels_.Datas()) {
        for (const auto& unit : row.gridUnitDatas) {
            if (unit.gridType == EGridType::Bonus) {
                EXPECT_GT(unit.value, 0) << "level " << row.level;
            } else {
                EXPECT_EQ(unit.value, 0) << "level " << row.level;
            }
        }
    }
}

// The hidden-item tutorial of its first level points at the item in unit 1's front middle slot.
TEST_F(ShippedTables, HiddenItemTutorialFindsItsItem) {
    const auto level = levels_.GetLevelData(kHiddenFrom);
    ASSERT_TRUE(level.has_value());
    const GridUnitData& unit = level->gridUnitDatas[1];
    EXPECT_EQ(unit.gridType, EGridType::Normal);
    ASSERT_FALSE(unit.grids.empty());
    EXPECT_NE(unit.grids.front().IdAt(1), 0);
}

struct Shape {
    int items = 0, kinds = 0, shelves = 0, maxLayers = 0, freeFront = 0;
};

Shape ShapeOf(const LevelData& row) {
    Shape shape;
    std::set<int32_t> kinds;
    for (const auto& unit : row.gridUnitDatas) {
        if (unit.gridType == EGridType::None) continue;
        ++shape.shelves;
        shape.items += unit.ItemCount();
        shape.maxLayers = std::max(shape.maxLayers, static_cast<int>(unit.grids.size()));
        for (const auto& layer : unit.grids) {
            for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                if (layer.IdAt(s) != 0) kinds.insert(layer.IdAt(s));
            }
        }
        if (unit.gridType != EGridType::Limited && !unit.grids.empty()) {
            shape.freeFront += GridCellData::kSlotCount - unit.grids.front().ItemCount();
        }
    }
    shape.kinds = static_cast<int>(kinds.size());
    return shape;
}

// The first levels are the smallest boards; the boosters' tutorial levels give the taught booster
// something to do: Refresh a crowded board (3), Freeze a tight countdown (4), Transformation many
// item kinds (8), Earthquake deep shelves (10).
TEST_F(ShippedTables, FirstLevelsAreGentleAndTutorialBoardsFitTheirBooster) {
    ASSERT_EQ(levels_.Datas().size(), static_cast<size_t>(LevelPacing::kLastLevel));
    const auto& rows = levels_.Datas();
    const Shape first = ShapeOf(rows[0]), second = ShapeOf(rows[1]);
    EXPECT_LE(first.items, 6);
    EXPECT_EQ(first.maxLayers, 1);
    EXPECT_LE(second.items, 9);
    EXPECT_EQ(second.maxLayers, 1);
    for (const auto& row : rows) {
        if (row.level > 2) {
            EXPECT_GT(ShapeOf(row).items, second.items) << "level " << row.level;
        }
    }
    const Shape three = ShapeOf(rows[2]);
    EXPECT_LE(3 * three.freeFront, three.shelves * GridCellData::kSlotCount) << "most front slots full";
    BoardSolver solver(LevelPacing::kSearchLimit);
    const auto four = solver.Solve(BoardModel(rows[3].DeepClone()));
    ASSERT_TRUE(four.has_value());
    EXPECT_LE(rows[3].time, 0.8f * LevelPacing::TimeFor(4, static_cast<int>(four->size())));
    EXPECT_GE(ShapeOf(rows[7]).kinds, 6);
    EXPECT_GE(ShapeOf(rows[9]).maxLayers, 3);
}

// Over blocks of 50 levels the boards grow: more items on average than the block before.
TEST_F(ShippedTables, DifficultyGrowsOverTheLevels) {
    ASSERT_EQ(levels_.Datas().size(), static_cast<size_t>(LevelPacing::kLastLevel));
    double previous = 0;
    for (int block = 0; block < LevelPacing::kLastLevel / 50; ++block) {
        double items = 0;
        for (int n = block * 50; n < block * 50 + 50; ++n) items += ShapeOf(levels_.Datas()[n]).items;
        EXPECT_GT(items / 50, previous) << "levels " << block * 50 + 1 << " to " << block * 50 + 50;
        previous = items / 50;
    }
}

// Every level is won by the level search within its time at a brisk pace, and the time is no more
// generous than the margin of its place in the curve.
TEST_F(ShippedTables, EveryLevelCanBeWonInTime) {
    for (const auto& row : levels_.Datas()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        BoardSolver solver(LevelPacing::kSearchLimit);
        const auto solution = solver.Solve(BoardModel(row.DeepClone()));
        ASSERT_TRUE(solution.has_value()) << "no win found in " << solver.Nodes() << " positions";
        const int moves = static_cast<int>(solution->size());
        EXPECT_LE(static_cast<float>(moves) * LevelPacing::kSecondsPerMove, row.time);
        EXPECT_LE(row.time, LevelPacing::TimeFor(row.level, moves));

        // Play the moves on a fresh copy of the row, as the game would.
        BoardModel board(*levels_.GetLevelData(row.level));
        for (const auto& step : *solution) {
            ASSERT_EQ(board.State(), EBoardState::Playing);
            ASSERT_TRUE(board.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot).Moved());
        }
        EXPECT_EQ(board.State(), EBoardState::Win);
    }
}

}  // namespace

namespace {

// The checker above is only as good as the solver: it must find wins and must not invent them.
TEST(BoardSolver, FindsWinsAndReportsDeadBoards) {
    struct Case {
        const char* items;
        bool winnable;
    };
    const Case cases[] = {
        {"0:1-2-0|3-3-0 5:2-1-0|3-0-0 10:1-2-0", true},
        {"0:1-2-0|2-0-0 5:3-3-0|1-1-0 10:3-2-0", true},
        {"0:1-2-3 5:1-2-3 10:1-2-3", false},  // every front layer full from the start
        {"0:1-2-3 5:4-5-6 10:7-8-0", false},  // no three equal items anywhere
    };
    for (const auto& c : cases) {
        LevelData level = boardtest::MakeLevel(boardtest::kTopRow, c.items);
        BoardSolver solver(10000);
        EXPECT_EQ(solver.Solve(BoardModel(std::move(level))).has_value(), c.winnable) << c.items;
    }
}

}  // namespace
