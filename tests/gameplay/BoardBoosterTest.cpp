#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/ItemSetSelection.h"
#include "tests/gameplay/BoardTestSupport.h"

using boardtest::Describe;
using boardtest::kTopRow;
using boardtest::MakeLevel;

namespace {

// Units 0 and 1 (left column, rows 0 and 1), 5, 6 and 10 are Normal shelves.
constexpr const char* kFiveShelves = "1-1-1 1-1-0 0-0-0 0-0-0 0-0-0";

enum class ERewrite { Strike, Earthquake, Transformation };

struct RewriteCase {
    const char* name;
    const char* gridMap;
    const char* items;
    ERewrite booster;
    const char* board;  // the layers afterwards
    int changed;        // slots the response lists
    int combo;
    int points;
    EBoardState state;
    bool matchFirst = false;  // a match 0:1-1-0 <- 5:1 before the booster (combo 1, points 1)
};

class BoardRewriteTest : public testing::TestWithParam<RewriteCase> {};

// The booster operations as the boosters run them: Strike and Earthquake raise the combo by their
// set count and add the combo (Strike) or twice the combo (Earthquake) as points.
TEST_P(BoardRewriteTest, RewritesTheChosenSets) {
    const RewriteCase& c = GetParam();
    BoardModel board(MakeLevel(c.gridMap, c.items));
    if (c.matchFirst) {
        ASSERT_EQ(board.Move(5, 0, 0, 2).matches.size(), 1u);
    }
    engine::SystemRandom random(7);
    ChangeItemResponse response;
    if (c.booster == ERewrite::Transformation) {
        response = board.TransformItemSets(2, random);
    } else {
        const int sets = c.booster == ERewrite::Strike ? 1 : 2;
        response = board.RemoveItemSets(sets, random);
        const int combo = board.Scorer().StartCombo(sets);
        board.Scorer().AddPoint(sets * combo);
    }
    EXPECT_EQ(Describe(board), c.board);
    EXPECT_EQ(static_cast<int>(response.items.size()), c.changed);
    EXPECT_EQ(board.OwnScorer().CurrentCombo(), c.combo);
    EXPECT_EQ(board.OwnScorer().Points(), c.points);
    EXPECT_EQ(board.State(), c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, BoardRewriteTest,
    testing::Values(
        // Three 1s lie in the fronts; the 2s in front are two, so they are no set there.
        RewriteCase{"StrikeTakesTheSetInTheFronts", kTopRow, "0:1-2-0 5:1-2-0 10:1-0-0|2-0-0",
                    ERewrite::Strike, "0:0-2-0 5:0-2-0 10:2-0-0", 3, 1, 1, EBoardState::Playing},
        RewriteCase{"StrikeAddsTheComboReached", kTopRow, "0:1-1-0 5:1-3-0 10:3-3-0", ERewrite::Strike,
                    "0:0-0-0 5:0-0-0 10:0-0-0", 3, 2, 3, EBoardState::Win, true},
        // No front id is a whole set: the set comes from every item, front layers first.
        RewriteCase{"StrikeFallsBackToTheWholeBoard", kTopRow, "0:1-1-0|1-1-1|1-0-0", ERewrite::Strike,
                    "0:0-1-1|1-0-0 5: 10:", 3, 1, 1, EBoardState::Playing},
        RewriteCase{"EarthquakeTakesBothSetsOfOneId", kTopRow, "0:1-1-0 5:1-1-0 10:1-1-2|2-2-0",
                    ERewrite::Earthquake, "0:0-0-0 5:0-0-0 10:0-0-2|2-2-0", 6, 2, 4, EBoardState::Playing},
        RewriteCase{"EarthquakeThatEmptiesTheBoardWins", kTopRow, "0:1-1-0 5:2-2-1 10:2-0-0",
                    ERewrite::Earthquake, "0:0-0-0 5:0-0-0 10:0-0-0", 6, 2, 4, EBoardState::Win},
        // Front counts 1: 6, 2: 3, 3: 3 (met in that order): 1 is the target, 2 and 3 become it.
        RewriteCase{"TransformationTurnsTheOtherSetsIntoTheMostFrequent", kFiveShelves,
                    "0:1-1-2 1:2-3-3 5:1-1-2 6:0-0-0 10:3-1-1", ERewrite::Transformation,
                    "0:1-1-1 1:1-1-1 5:1-1-1 6:0-0-0 10:1-1-1", 6, 0, 0, EBoardState::Playing},
        // Fronts 1: 3 and 2: 3 only: too few sets beside the target, so the board's most frequent id
        // (the smallest on a tie) is the target and the others' sets become it.
        RewriteCase{"TransformationFallsBackToTheWholeBoard", kTopRow, "0:1-2-0 5:1-2-0 10:1-2-0|3-3-3",
                    ERewrite::Transformation, "0:1-1-0 5:1-1-0 10:1-1-0|1-1-1", 6, 0, 0,
                    EBoardState::Playing},
        RewriteCase{"TransformationWithOneIdLeftChangesNothing", kTopRow, "0:1-1-0|1-0-0",
                    ERewrite::Transformation, "0:1-1-0|1-0-0 5: 10:", 0, 0, 0, EBoardState::Playing}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

TEST(BoardRewrite, ASetThatIsNotFoundWholeChangesNothing) {
    BoardModel board(MakeLevel(kTopRow, "0:2-1-0 5:2-1-1"));
    const ChangeItemResponse response = board.ChangeItemSets({2, 2, 2}, 0);
    EXPECT_TRUE(response.items.empty());
    EXPECT_EQ(Describe(board), "0:2-1-0 5:2-1-1 10:");
    EXPECT_EQ(board.ChangeItemSets({1, 1, 1}, 4).items.size(), 3u);
    EXPECT_EQ(Describe(board), "0:2-4-0 5:2-4-4 10:");
}

TEST(BoardRewrite, TransformationKeepsHiddenFlags) {
    BoardModel board(MakeLevel(kFiveShelves, "0:1-1-2 1:2-3-3 5:1-1-2 6:0-0-0 10:3-1-1"));
    board.Unit(1)->grids[0].gridCells[1]->isUnknown = true;
    engine::SystemRandom random(1);
    board.TransformItemSets(2, random);
    EXPECT_EQ(board.Unit(1)->grids[0].gridCells[1]->ItemId, 1);
    EXPECT_TRUE(board.Unit(1)->grids[0].gridCells[1]->isUnknown);
}

TEST(BoardRewrite, StrikeDrawsOneOfSeveralSetsAndRemovesItWhole) {
    // Fronts hold a whole set of 1 and of 2: whichever is drawn, three equal items go, and the seed
    // decides which.
    std::map<std::string, int> outcomes;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        BoardModel board(MakeLevel(kTopRow, "0:1-2-0 5:1-2-0 10:1-2-0|3-3-3"));
        engine::SystemRandom random(seed);
        const ChangeItemResponse response = board.RemoveItemSets(1, random);
        ASSERT_EQ(response.items.size(), 3u);
        ++outcomes[Describe(board)];
    }
    EXPECT_EQ(outcomes.size(), 2u) << "both sets can be drawn";
    EXPECT_TRUE(outcomes.count("0:0-2-0 5:0-2-0 10:0-2-0|3-3-3"));
    EXPECT_TRUE(outcomes.count("0:1-0-0 5:1-0-0 10:1-0-0|3-3-3"));
}

TEST(ItemSetSelection, GroupsOnlyCompleteThrees) {
    struct Case {
        std::vector<int32_t> ids;
        std::vector<int32_t> sets;
    };
    for (const Case& c : std::vector<Case>{{{}, {}},
                                           {{1, 1, 1}, {1}},
                                           {{1, 1, 1, 1, 1, 1, 2, 2, 2}, {1, 1, 2}},
                                           {{1, 1, 2, 2, 2, 3}, {2}},
                                           {{1, 2, 1, 2, 1, 2}, {}}}) {
        EXPECT_EQ(ItemSetSelection::GroupPairsOfThree(c.ids), c.sets);
    }
}

TEST(ItemSetSelection, MostFrequentTakesTheFirstMetOnATie) {
    EXPECT_EQ(ItemSetSelection::MostFrequentItemInLevel({}), 0);
    EXPECT_EQ(ItemSetSelection::MostFrequentItemInLevel({4, 2, 2, 4}), 4);
    EXPECT_EQ(ItemSetSelection::MostFrequentItemInLevel({4, 2, 2, 4, 2}), 2);
}

// Refresh deals the items out again: every layer keeps its number of items, each item keeps its
// hidden flag, and the seed decides the deal.
TEST(BoardRewrite, RefreshKeepsLayerCountsAndHiddenItems) {
    const char* items = "0:1-2-0|3-3-1 5:2-0-0 10:3-1-2|0-0-4|4-4-0";
    std::vector<std::pair<int32_t, bool>> before;
    std::map<std::string, int> deals;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        BoardModel board(MakeLevel(kTopRow, items));
        board.Unit(0)->grids[1].gridCells[0]->isUnknown = true;
        board.Unit(10)->grids[2].gridCells[1]->isUnknown = true;
        auto contents = [&] {
            std::vector<std::pair<int32_t, bool>> all;
            for (int u = 0; u < board.UnitCount(); ++u)
                for (const auto& layer : board.Unit(u)->grids)
                    for (const auto& cell : layer.gridCells)
                        if (cell->ItemId) all.emplace_back(cell->ItemId, cell->isUnknown);
            std::sort(all.begin(), all.end());
            return all;
        };
        auto layerCounts = [&] {
            std::vector<int> counts;
            for (int u = 0; u < board.UnitCount(); ++u)
                for (const auto& layer : board.Unit(u)->grids) counts.push_back(layer.ItemCount());
            return counts;
        };
        before = contents();
        const std::vector<int> countsBefore = layerCounts();
        engine::SystemRandom random(seed);
        board.RepositionAllItems(random);
        EXPECT_EQ(layerCounts(), countsBefore);
        EXPECT_EQ(contents(), before) << "ids travel with their hidden flags";
        ++deals[Describe(board)];
    }
    EXPECT_GT(deals.size(), 1u) << "the deal depends on the generator";
}

// The deal is reported slot by slot, so that the views fly each item from where it was: every slot
// that holds an item is listed once with the board's own record, and the item it holds now is the
// one that stood at its `from` place, each place giving its item to exactly one slot.
TEST(BoardRewrite, RefreshReportsWhereEachSlotsItemCameFrom) {
    BoardModel board(MakeLevel(kTopRow, "0:1-2-0|3-3-1 5:2-0-0 10:3-1-2|0-0-4|4-4-0"));
    board.Unit(10)->grids[2].gridCells[1]->isUnknown = true;
    std::map<std::vector<int32_t>, std::pair<int32_t, bool>> before;
    for (int u = 0; u < board.UnitCount(); ++u)
        for (int g = 0; g < static_cast<int>(board.Unit(u)->grids.size()); ++g)
            for (int s = 0; s < 3; ++s)
                if (const auto& cell = board.Unit(u)->grids[g].gridCells[s]; cell->ItemId)
                    before[{u, g, s}] = {cell->ItemId, cell->isUnknown};
    engine::SystemRandom random(5);
    const ChangeItemResponse response = board.RepositionAllItems(random);
    ASSERT_EQ(response.items.size(), before.size());
    std::map<std::vector<int32_t>, int> givers;
    int moved = 0;
    for (const ChangeItemItemData& entry : response.items) {
        const std::vector<int32_t> to{entry.unitIndex, entry.gridIndex, entry.cellIndex};
        const std::vector<int32_t> from{entry.from.unitIndex, entry.from.gridIndex, entry.from.cellIndex};
        ASSERT_TRUE(before.count(to)) << "only slots that held an item";
        EXPECT_EQ(entry.cell, board.Unit(entry.unitIndex)->grids[entry.gridIndex].gridCells[entry.cellIndex])
            << "the board's own record of the slot";
        ASSERT_TRUE(before.count(from));
        EXPECT_EQ(std::make_pair(entry.cell->ItemId, entry.cell->isUnknown), before[from]);
        ++givers[from];
        moved += from != to;
    }
    EXPECT_EQ(givers.size(), before.size()) << "every item went to one slot";
    EXPECT_GT(moved, 0);
}

TEST(BoardRewrite, RefreshThenTheMatchRuleCountsTheTriplesItFormed) {
    BoardModel board(MakeLevel(kTopRow, "0:1-1-2 5:2-1-2"));
    // Some seed deals a triple into a front layer; the match rule scores it like any match.
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        BoardModel copy = board.Snapshot();
        engine::SystemRandom random(seed);
        copy.RepositionAllItems(random);
        const int triples = copy.Unit(0)->grids[0].IsMatch() + copy.Unit(5)->grids[0].IsMatch();
        std::vector<MatchRecord> matches;
        EXPECT_EQ(copy.CheckAllMatches(&matches), triples);
        EXPECT_EQ(copy.OwnScorer().Points(), triples * (triples + 1) / 2) << "the combo rises per triple";
        if (triples > 0) return;
    }
    ADD_FAILURE() << "no seed dealt a triple";
}

TEST(BoardBooster, KeyOpensOneShelfThatIsStillLocked) {
    BoardModel board(MakeLevel("2-2-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:1-0-0 10:1-0-0"));
    board.Unlock(0);
    engine::SystemRandom random(3);
    EXPECT_EQ(board.UnlockRandomLockedGrid(random), 5);
    EXPECT_TRUE(board.CanPick(5, 0));
    EXPECT_EQ(board.UnlockRandomLockedGrid(random), -1) << "none is left locked";
}

TEST(BoardBooster, BoxAdderTurnsOneEmptyPositionIntoAnEmptyShelf) {
    std::map<int, int> chosen;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        BoardModel board(MakeLevel("1-0-1 1-1-1 1-1-1 1-1-1 1-0-1", "0:1-1-0 10:1-0-0"));
        engine::SystemRandom random(seed);
        const int unit = board.TransformRandomNoneGrid(random);
        ASSERT_TRUE(unit == 5 || unit == 9) << unit;
        ++chosen[unit];
        EXPECT_EQ(board.Unit(unit)->gridType, EGridType::Normal);
        EXPECT_EQ(
            Describe(board.Level().gridUnitDatas).find(std::to_string(unit) + ":0-0-0") != std::string::npos,
            true);
        EXPECT_EQ(board.Level().GetTotalGridType(EGridType::None), 1) << "the other stays empty";
        EXPECT_TRUE(board.CanDrop(unit, 0));
    }
    EXPECT_EQ(chosen.size(), 2u);
    BoardModel full(MakeLevel("1-1-1 1-1-1 1-1-1 1-1-1 1-1-1", "0:1-1-0 10:1-0-0"));
    engine::SystemRandom random(1);
    EXPECT_EQ(full.TransformRandomNoneGrid(random), -1);
}

TEST(BoardBooster, RevealShowsTheNextItemUntilOneIsLeft) {
    BoardModel board(
        MakeLevel("3-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:0-1-0|0-2-0|0-3-0 5:1-1-0 10:2-2-3|3-0-0"));
    EXPECT_FALSE(board.UnitState(0)->showNextSet);
    EXPECT_EQ(board.ShowNextSetGridLimited(), std::vector<int>{0});
    EXPECT_TRUE(board.UnitState(0)->showNextSet);
    ASSERT_TRUE(board.Move(0, 1, 5, 2).Moved());
    EXPECT_TRUE(board.UnitState(0)->showNextSet) << "two items are left";
    ASSERT_TRUE(board.Move(0, 1, 5, 0).Moved());
    EXPECT_EQ(board.Unit(0)->ItemCount(), 1);
    EXPECT_FALSE(board.UnitState(0)->showNextSet);
}

// A Locked shelf's turns: every match anywhere takes one, a Strike one, an Earthquake two; other
// boosters none; below 0 opens it like 0.
TEST(BoardBooster, BoostersTakeTurnsOffTheLocks) {
    struct Case {
        std::vector<BoosterType> used;
        int turnsLeft;
    };
    for (const Case& c :
         std::vector<Case>{{{}, 3},
                           {{BoosterType::Strike}, 2},
                           {{BoosterType::Earthquake}, 1},
                           {{BoosterType::Earthquake, BoosterType::Earthquake}, 0},
                           {{BoosterType::Strike, BoosterType::Strike, BoosterType::Strike}, 0},
                           {{BoosterType::Freeze, BoosterType::Refresh, BoosterType::Key}, 3}}) {
        BoardModel board(MakeLevel("2-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:1-0-0 10:1-0-0"));
        for (BoosterType type : c.used) board.OnUseBooster(type);
        EXPECT_EQ(board.UnitState(0)->lockedTurnLeft, c.turnsLeft);
        EXPECT_EQ(board.CanPick(0, 0), c.turnsLeft == 0);
    }
}

// What a shelf's own match pays: a Bonus shelf its value once, an Extra shelf 30 s once, an Ads shelf
// its offer at every match until it is taken.
TEST(BoardKinds, SpecialShelvesPayTheirMatches) {
    struct Case {
        EGridType kind;
        int32_t firstBonus, secondBonus;
        float firstTime, secondTime;
        bool firstOffer, secondOffer;
    };
    for (const Case& c : std::vector<Case>{{EGridType::Bonus, 3, 0, 0, 0, false, false},
                                           {EGridType::Extra, 0, 0, 30, 0, false, false},
                                           {EGridType::Ads, 0, 0, 0, 0, true, true},
                                           {EGridType::Normal, 0, 0, 0, 0, false, false}}) {
        SCOPED_TRACE(std::string(molvane::EnumName(c.kind).value_or("")));
        LevelData level = MakeLevel(kTopRow, "0:1-1-0|2-2-0 5:1-2-0 10:3-3-3");
        level.gridUnitDatas[0].gridType = c.kind;
        level.gridUnitDatas[0].value = 3;
        BoardModel board(std::move(level));
        MoveResult first = board.Move(5, 0, 0, 2);
        ASSERT_EQ(first.matches.size(), 1u);
        EXPECT_EQ(first.matches[0].bonusPoints, c.firstBonus);
        EXPECT_EQ(first.matches[0].extraTime, c.firstTime);
        EXPECT_EQ(first.matches[0].adsOffer, c.firstOffer);
        EXPECT_EQ(board.OwnScorer().Points(), 1 + c.firstBonus) << "a bonus is added at the match";
        MoveResult second = board.Move(5, 1, 0, 2);
        ASSERT_EQ(second.matches.size(), 1u);
        EXPECT_EQ(second.matches[0].bonusPoints, c.secondBonus);
        EXPECT_EQ(second.matches[0].extraTime, c.secondTime);
        EXPECT_EQ(second.matches[0].adsOffer, c.secondOffer);
    }
    LevelData level = MakeLevel(kTopRow, "0:1-1-0|2-2-0 5:1-2-0 10:3-3-3");
    level.gridUnitDatas[0].gridType = EGridType::Ads;
    BoardModel board(std::move(level));
    board.TakeAdsOffer(0);
    ASSERT_EQ(board.Move(5, 0, 0, 2).matches.size(), 1u);
    EXPECT_FALSE(board.Move(5, 1, 0, 2).matches.at(0).adsOffer) << "a taken offer is not made again";
}

// A move whose match brings forward a layer that matches too is one move: an Ads shelf offers its
// gift once in it.
TEST(BoardKinds, AnAdsShelfOffersOncePerMoveWhenTheLayerBehindMatchesToo) {
    LevelData level = MakeLevel(kTopRow, "0:1-1-0|2-2-2|4-4-0 5:1-4-0 10:3-3-3");
    level.gridUnitDatas[0].gridType = EGridType::Ads;
    BoardModel board(std::move(level));
    const MoveResult move = board.Move(5, 0, 0, 2);
    ASSERT_EQ(move.matches.size(), 2u);
    int offers = 0;
    for (const MatchRecord& match : move.matches) offers += match.adsOffer;
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(move.matches[0].adsOffer) << "made at the first match";
    const MoveResult next = board.Move(5, 1, 0, 2);
    ASSERT_EQ(next.matches.size(), 1u);
    EXPECT_TRUE(next.matches[0].adsOffer) << "a later move offers it again while it is not taken";
}

// Positions with no move at all that the lose test does not end: a closed Roller or a Locked shelf
// is the only room left. The countdown ends such a level; the search finds no win through them.
TEST(BoardKinds, NoMoveButNotLostWhenOnlyAClosedOrLockedShelfHasRoom) {
    LevelData level = MakeLevel("2-1-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0 5:1-2-2|2-0-0");
    BoardModel board(std::move(level));
    EXPECT_EQ(board.State(), EBoardState::Playing);
    EXPECT_TRUE(BoardSolver::Moves(board).empty()) << "the only room is chained";
    BoardSolver solver(1000);
    EXPECT_FALSE(solver.Solve(board));
    EXPECT_EQ(solver.Outcome(), BoardSolver::EOutcome::NoWin);

    // The drop into the roller (5) closes it: unit 0 has room, but its one item has nowhere to go and
    // the roller gives nothing.
    BoardModel rolling(MakeLevel("1-7-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:3-0-0"));
    ASSERT_TRUE(rolling.Move(0, 1, 5, 1).Moved());
    EXPECT_TRUE(rolling.IsDisabled(5));
    EXPECT_EQ(rolling.State(), EBoardState::Playing);
    EXPECT_TRUE(BoardSolver::Moves(rolling).empty());
}

}  // namespace
