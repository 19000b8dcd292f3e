// Every level and item the game ships: each level row passes the checks the game applies at load,
// and each level can be won by some sequence of moves.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/LevelConfigSO.h"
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

TEST_F(ShippedTables, LevelsOneToTwentyPassTheChecks) {
    for (const auto& refusal : levels_.Refusals()) ADD_FAILURE() << refusal.Describe();
    ASSERT_EQ(levels_.Datas().size(), 20u);
    for (int n = 1; n <= 20; ++n) {
        const auto& row = levels_.Datas()[n - 1];
        EXPECT_EQ(row.level, n);
        for (const auto& unit : row.gridUnitDatas) {
            EXPECT_TRUE(unit.gridType == EGridType::Normal || unit.gridType == EGridType::None)
                << "level " << n;
        }
    }
}

TEST_F(ShippedTables, DifficultyGrowsGently) {
    int previousItems = 0;
    float previousTime = 0;
    for (const auto& row : levels_.Datas()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        int items = 0;
        for (const auto& unit : row.gridUnitDatas) items += unit.ItemCount();
        EXPECT_GE(items, previousItems);
        EXPECT_LE(items - previousItems, 9) << "a step of more than three triples";
        EXPECT_GE(row.time, previousTime);
        EXPECT_GE(row.time, 1.5f * static_cast<float>(items)) << "too little time to move every item";
        previousItems = items;
        previousTime = row.time;
    }
}

TEST_F(ShippedTables, EveryLevelCanBeWon) {
    for (const auto& row : levels_.Datas()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        BoardSolver solver(200000);
        const auto solution = solver.Solve(BoardModel(row.DeepClone()));
        ASSERT_TRUE(solution.has_value()) << "no win found in " << solver.Nodes() << " positions";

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
