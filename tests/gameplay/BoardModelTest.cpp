#include "gameplay/board/BoardModel.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/gameplay/BoardTestSupport.h"

using boardtest::Describe;
using boardtest::kTopRow;
using boardtest::MakeLevel;

namespace {

struct Step {
    int fromUnit, fromSlot, toUnit, toSlot;
};

struct BoardCase {
    const char* name;
    const char* gridMap;
    const char* items;
    std::vector<Step> moves;
    const char* board;                             // the layers after the moves
    std::vector<std::pair<int, int32_t>> matches;  // (unit, item) in the order cleared
    int combo;
    int points;
    EBoardState state;
};

class BoardMoveTest : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardMoveTest, PlaysTheMoves) {
    const BoardCase& c = GetParam();
    BoardModel board(MakeLevel(c.gridMap, c.items));
    std::vector<std::pair<int, int32_t>> matches;
    for (const Step& step : c.moves) {
        const MoveResult result = board.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        ASSERT_TRUE(result.Moved()) << "refusal " << static_cast<int>(result.refusal);
        EXPECT_EQ(result.state, board.State());
        for (const auto& match : result.matches) matches.emplace_back(match.unitIndex, match.itemId);
        board.OnBoardDrawn();
    }
    EXPECT_EQ(Describe(board), c.board);
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(board.OwnScorer().CurrentCombo(), c.combo);
    EXPECT_EQ(board.OwnScorer().Points(), c.points);
    EXPECT_EQ(board.State(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardMoveTest,
                         testing::Values(BoardCase{"MatchOnTarget",
                                                   kTopRow,
                                                   "0:1-1-0 5:1-2-2 10:2-0-0",
                                                   {{5, 0, 0, 2}},
                                                   "0:0-0-0 5:0-2-2 10:2-0-0",
                                                   {{0, 1}},
                                                   1,
                                                   1,
                                                   EBoardState::Playing},
                                         BoardCase{"TwoItemsAndAGapIsNoMatch",
                                                   kTopRow,
                                                   "0:1-1-0 5:2-2-1 10:2-0-0",
                                                   {{5, 0, 0, 2}},
                                                   "0:1-1-2 5:0-2-1 10:2-0-0",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Playing},
                                         BoardCase{"ThreeItemsTwoEqualIsNoMatch",
                                                   kTopRow,
                                                   "0:1-1-0 5:2-2-1 10:2-1-0",
                                                   {{10, 0, 0, 2}},
                                                   "0:1-1-2 5:2-2-1 10:0-1-0",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Playing},
                                         BoardCase{"EmptiedSourceShowsItsNextLayer",
                                                   kTopRow,
                                                   "0:3-0-0|1-2-1 5:3-3-0 10:2-2-1",
                                                   {{0, 0, 5, 2}},
                                                   "0:1-2-1 5:0-0-0 10:2-2-1",
                                                   {{5, 3}},
                                                   1,
                                                   1,
                                                   EBoardState::Playing},
                                         BoardCase{"RevealedLayerMatchesBeforeTheTarget",
                                                   kTopRow,
                                                   "0:3-0-0|1-1-1 5:3-3-0 10:0-0-0",
                                                   {{0, 0, 5, 2}},
                                                   "0:0-0-0 5:0-0-0 10:0-0-0",
                                                   {{0, 1}, {5, 3}},
                                                   2,
                                                   3,
                                                   EBoardState::Win},
                                         BoardCase{"ChainWithinOneStack",
                                                   kTopRow,
                                                   "0:2-2-0|4-4-4|5-0-0 5:2-5-5 10:0-0-0",
                                                   {{5, 0, 0, 2}},
                                                   "0:5-0-0 5:0-5-5 10:0-0-0",
                                                   {{0, 2}, {0, 4}},
                                                   2,
                                                   3,
                                                   EBoardState::Playing},
                                         BoardCase{"MoveWithinOneShelf",
                                                   kTopRow,
                                                   "0:1-0-0|2-2-2 5:1-1-0 10:0-0-0",
                                                   {{0, 0, 0, 1}},
                                                   "0:0-1-0|2-2-2 5:1-1-0 10:0-0-0",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Playing},
                                         BoardCase{"ComboRisesOverMoves",
                                                   kTopRow,
                                                   "0:1-1-0 5:1-2-2 10:2-0-0",
                                                   {{5, 0, 0, 2}, {10, 0, 5, 0}},
                                                   "0:0-0-0 5:0-0-0 10:0-0-0",
                                                   {{0, 1}, {5, 2}},
                                                   2,
                                                   3,
                                                   EBoardState::Win},
                                         BoardCase{"FullFrontsLoseAfterTheDrop",
                                                   kTopRow,
                                                   "0:1-2-3 5:4-5-0 10:6-0-0|7-8-9",
                                                   {{10, 0, 5, 2}},
                                                   "0:1-2-3 5:4-5-6 10:7-8-9",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Lose},
                                         BoardCase{"NoneAndLimitedCountAsFull",
                                                   "1-0-3 0-0-0 0-0-0 0-0-0 0-0-0",
                                                   "0:1-2-0 10:0-3-0|0-3-0",
                                                   {{10, 1, 0, 2}},
                                                   "0:1-2-3 10:0-3-0",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Lose},
                                         BoardCase{"ShelfWithoutLayersTakesTheDrop",
                                                   "1-1-0 0-0-0 0-0-0 0-0-0 0-0-0",
                                                   "5:4-0-0",
                                                   {{5, 0, 0, 1}},
                                                   "0:0-4-0 5:0-0-0",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Playing}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             return std::string(info.param.name);
                         });

struct RefusalCase {
    const char* name;
    Step move;
    EMoveRefusal refusal;
};

class BoardRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Units 0 and 5 Normal, 10 Limited, 1 an empty position.
TEST_P(BoardRefusalTest, RefusesAndChangesNothing) {
    const RefusalCase& c = GetParam();
    BoardModel board(MakeLevel("1-1-3 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-1-2 10:0-2-0"));
    const std::string before = Describe(board);
    const MoveResult result = board.Move(c.move.fromUnit, c.move.fromSlot, c.move.toUnit, c.move.toSlot);
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_TRUE(result.matches.empty());
    EXPECT_EQ(Describe(board), before);
    EXPECT_EQ(board.State(), EBoardState::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BoardRefusalTest,
    testing::Values(RefusalCase{"PickFromEmptyPosition", {1, 0, 0, 2}, EMoveRefusal::NoShelf},
                    RefusalCase{"PickEmptySlot", {0, 2, 5, 0}, EMoveRefusal::EmptySlot},
                    RefusalCase{"DropOnEmptyPosition", {0, 0, 1, 0}, EMoveRefusal::NoShelf},
                    RefusalCase{"DropOnLimited", {0, 0, 10, 0}, EMoveRefusal::NotDroppable},
                    RefusalCase{"DropOnTakenSlot", {0, 0, 5, 0}, EMoveRefusal::SlotTaken},
                    RefusalCase{"DropOnItsOwnSlot", {0, 0, 0, 0}, EMoveRefusal::SlotTaken},
                    RefusalCase{"SourceOutsideBoard", {15, 0, 0, 2}, EMoveRefusal::NoSuchUnit},
                    RefusalCase{"NegativeTarget", {0, 0, -1, 2}, EMoveRefusal::NoSuchUnit},
                    RefusalCase{"SlotOutsideLayer", {0, 3, 0, 2}, EMoveRefusal::NoSuchSlot},
                    RefusalCase{"NegativeTargetSlot", {0, 0, 5, -1}, EMoveRefusal::NoSuchSlot}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(BoardModel, MatchedShelfCannotBePickedUntilDrawnAgain) {
    BoardModel board(MakeLevel(kTopRow, "0:2-2-0|5-0-0 5:2-5-5 10:0-0-0"));
    ASSERT_EQ(board.Move(5, 0, 0, 2).matches.size(), 1u);
    // The view still shows the matched items; the model's front layer is already the next one.
    EXPECT_EQ(Describe(board), "0:5-0-0 5:0-5-5 10:0-0-0");
    EXPECT_TRUE(board.IsAwaitingDraw(0));
    EXPECT_EQ(board.PickRefusal(0, 0), EMoveRefusal::AwaitingDraw);
    EXPECT_EQ(board.Move(0, 0, 10, 0).refusal, EMoveRefusal::AwaitingDraw);
    EXPECT_TRUE(board.CanPick(5, 1)) << "other shelves stay pickable";
    EXPECT_TRUE(board.CanDrop(0, 1)) << "the matched shelf still takes drops";

    board.OnShelfDrawn(0);
    EXPECT_FALSE(board.IsAwaitingDraw(0));
    EXPECT_TRUE(board.Move(0, 0, 10, 0).Moved());
}

TEST(BoardModel, MovedRecordTravelsAndSourceGetsANewEmptyRecord) {
    BoardModel board(MakeLevel(kTopRow, "0:4-1-0 5:1-0-0 10:0-0-0"));
    CellItemRef moved = board.Unit(0)->grids[0].gridCells[1];
    moved->isUnknown = true;
    ASSERT_TRUE(board.Move(0, 1, 5, 2).Moved());
    EXPECT_EQ(board.Unit(5)->grids[0].gridCells[2], moved);
    EXPECT_TRUE(board.Unit(5)->grids[0].gridCells[2]->isUnknown);
    const CellItemRef& left = board.Unit(0)->grids[0].gridCells[1];
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left, moved);
    EXPECT_EQ(left->ItemId, 0);
    EXPECT_FALSE(left->isUnknown);
}

TEST(BoardModel, NoMoveAfterTheLevelEnded) {
    BoardModel board(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"));
    ASSERT_EQ(board.Move(5, 0, 0, 2).state, EBoardState::Win);
    board.Load(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"));
    EXPECT_EQ(board.State(), EBoardState::Playing) << "Load starts afresh";
    ASSERT_EQ(board.Move(5, 0, 0, 2).state, EBoardState::Win);
    board.Unit(0)->grids[0] = GridCellData::FromIds(8, 0, 0);
    EXPECT_EQ(board.Move(0, 0, 5, 0).refusal, EMoveRefusal::NotPlaying);
    EXPECT_EQ(board.DropRefusal(5, 0), EMoveRefusal::NotPlaying);
}

TEST(BoardModel, LostBoardIsNotAlsoWon) {
    // Only a Limited shelf with an empty layer: every front counts as full and no item is left.
    BoardModel board(MakeLevel("3-0-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:0-0-0"));
    std::vector<EBoardState> told;
    board.SetStateListener([&](EBoardState state) { told.push_back(state); });
    EXPECT_EQ(board.CheckMatchThree(0), 0);
    EXPECT_EQ(board.State(), EBoardState::Lose);
    EXPECT_EQ(told, std::vector<EBoardState>{EBoardState::Lose});
    board.CheckMatchThree(0);
    EXPECT_EQ(told.size(), 1u) << "the end is told once";
}

TEST(BoardModel, CheckOnUnknownUnitStillRunsTheEndTests) {
    BoardModel board(MakeLevel(kTopRow, "0:0-0-0 5:0-0-0 10:0-0-0"));
    EXPECT_EQ(board.CheckMatchThree(42), 0);
    EXPECT_EQ(board.State(), EBoardState::Win);
    EXPECT_EQ(board.OwnScorer().Points(), 0);
}

class ScriptedScorer : public IMatchScorer {
public:
    explicit ScriptedScorer(std::vector<int> combos) : combos_(std::move(combos)) {}
    int StartCombo(int comboValue) override {
        raised.push_back(comboValue);
        return combos_.at(raised.size() - 1);
    }
    void AddPoint(int point) override { points.push_back(point); }
    std::vector<int> raised;
    std::vector<int> points;

private:
    std::vector<int> combos_;
};

TEST(BoardModel, PointsAreTheComboTheScorerReached) {
    // A combo whose cooldown is 0 falls back at once: the match then scores 0.
    ScriptedScorer scorer({0, 4});
    BoardModel board(MakeLevel(kTopRow, "0:2-2-0|4-4-4|5-0-0 5:2-5-5 10:0-0-0"), &scorer);
    const MoveResult result = board.Move(5, 0, 0, 2);
    EXPECT_EQ(scorer.raised, (std::vector<int>{1, 1}));
    EXPECT_EQ(scorer.points, (std::vector<int>{0, 4}));
    ASSERT_EQ(result.matches.size(), 2u);
    EXPECT_EQ(result.matches[0].combo, 0);
    EXPECT_EQ(result.matches[1].combo, 4);
    EXPECT_EQ(result.Points(), 4);
    EXPECT_EQ(board.OwnScorer().Points(), 0) << "the own scorer is not used";
}

TEST(BoardModel, ListenerSeesTheMatchBeforeTheLayerLeaves) {
    LevelData level = MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0");
    level.gridUnitDatas[0].gridType = EGridType::Bonus;
    level.gridUnitDatas[0].value = 7;
    BoardModel board(std::move(level));
    std::vector<MatchRecord> heard;
    board.SetMatchListener([&](const MatchRecord& match) {
        heard.push_back(match);
        EXPECT_TRUE(board.Unit(match.unitIndex)->grids.front().IsMatch());
        EXPECT_EQ(board.State(), EBoardState::Playing) << "the end tests run after the matches";
    });
    board.Move(5, 0, 0, 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].unitIndex, 0);
    EXPECT_EQ(heard[0].itemId, 1);
    EXPECT_EQ(heard[0].gridType, EGridType::Bonus);
    EXPECT_EQ(heard[0].value, 7);
    EXPECT_EQ(board.State(), EBoardState::Win);
}

struct FrontCase {
    const char* name;
    const char* items;   // unit 0's layers ("" for none)
    GridCellData front;  // what the view shows now
    BoardModel::EFrontUpdate update;
    const char* board;
};

class BoardFrontTest : public testing::TestWithParam<FrontCase> {};

TEST_P(BoardFrontTest, WritesTheFrontLayer) {
    const FrontCase& c = GetParam();
    BoardModel board(MakeLevel("1-0-0 0-0-0 0-0-0 0-0-0 0-0-0", c.items));
    EXPECT_EQ(board.UpdateGridData(0, c.front), c.update);
    EXPECT_EQ(Describe(board), c.board);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, BoardFrontTest,
    testing::Values(FrontCase{"KeptWithAnItem", "0:1-2-0|3-3-3", GridCellData::FromIds(0, 2, 0),
                              BoardModel::EFrontUpdate::Kept, "0:0-2-0|3-3-3"},
                    FrontCase{"EmptyFrontGivesWay", "0:1-0-0|3-4-3", GridCellData::FromIds(0, 0, 0),
                              BoardModel::EFrontUpdate::NextLayer, "0:3-4-3"},
                    FrontCase{"LastLayerLeavesOneEmptyLayer", "0:1-0-0", GridCellData::FromIds(0, 0, 0),
                              BoardModel::EFrontUpdate::Emptied, "0:0-0-0"},
                    FrontCase{"LayerlessUnitGetsTheLayer", "", GridCellData::FromIds(0, 6, 0),
                              BoardModel::EFrontUpdate::Kept, "0:0-6-0"}),
    [](const testing::TestParamInfo<FrontCase>& info) { return std::string(info.param.name); });

TEST(BoardModel, UpdateOfUnknownUnitIsLoggedAndChangesNothing) {
    BoardModel board(MakeLevel(kTopRow, "0:1-0-0 5:1-1-0 10:0-0-0"));
    engine::LogCapture log;
    EXPECT_EQ(board.UpdateGridData(15, GridCellData()), BoardModel::EFrontUpdate::NotFound);
    EXPECT_TRUE(log.Contains("Can't update data"));
    EXPECT_EQ(Describe(board), "0:1-0-0 5:1-1-0 10:0-0-0");
}

TEST(BoardModel, CopiesPlayApart) {
    BoardModel board(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"));
    BoardModel copy = board;
    ASSERT_EQ(copy.Move(5, 0, 0, 2).state, EBoardState::Win);
    EXPECT_EQ(Describe(board), "0:1-1-0 5:1-0-0 10:0-0-0");
    EXPECT_EQ(board.State(), EBoardState::Playing);
    EXPECT_EQ(board.OwnScorer().Points(), 0);
}

}  // namespace
