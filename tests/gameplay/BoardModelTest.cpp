/*
 * Plays moves on board models alone and compares the layers left, the matches, the score and the
 * state with values written out by hand. Levels come from a short text form through MakeLevel and
 * are read back with Describe, so a whole board is compared as one string. Table-driven tests
 * cover legal moves, refusals, the settling of a front layer and the shelf kinds; single tests
 * cover listeners, the reuse of slot records, snapshots and shelves that lock or close. The last
 * test plays seeded random games and checks the state after each move against a separate plain
 * scan.
 */
#include "gameplay/board/BoardModel.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>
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

// The four numbers stand in the order of BoardModel::Move's arguments. Valid units run from 0 to
// 14 and slots from 0 to 2; the refusal cases go outside both ranges on purpose.
struct Step {
    int fromUnit, fromSlot, toUnit, toSlot;
};

struct BoardCase {
    const char* name;
    // Five rows of three columns, while units are numbered down the columns: unit = column * 5 +
    // row. The first row therefore holds units 0, 5 and 10, and the first entry of the second row
    // is unit 1.
    const char* gridMap;
    // Each entry is a unit, a colon and its layers from front to back, parted by bars; 0 is an
    // empty slot. "0:2-2-0|5-0-0" is unit 0 with two items 2 in front and a single 5 behind them.
    const char* items;
    std::vector<Step> moves;
    const char* board;                             // the layers after the moves
    std::vector<std::pair<int, int32_t>> matches;  // (unit, item) in the order cleared
    int combo;
    int points;
    EBoardState state;
};

class BoardMoveTest : public testing::TestWithParam<BoardCase> {};

// Matches are gathered over all the moves of a case, while the combo, the points and the state are
// read once at the end. A refused move stops the case at once, since the board expected afterwards
// would mean nothing.
TEST_P(BoardMoveTest, PlaysTheMoves) {
    const BoardCase& c = GetParam();
    BoardModel board(MakeLevel(c.gridMap, c.items));
    std::vector<std::pair<int, int32_t>> matches;
    for (const Step& step : c.moves) {
        const MoveResult result = board.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        ASSERT_TRUE(result.Moved()) << "refusal " << static_cast<int>(result.refusal);
        // The result carries its own copy of the state, which has to agree with the board's after
        // the end tests have run, also for a move that ends the level.
        EXPECT_EQ(result.state, board.State());
        for (const auto& match : result.matches) matches.emplace_back(match.unitIndex, match.itemId);
    }
    EXPECT_EQ(Describe(board), c.board);
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(board.OwnScorer().CurrentCombo(), c.combo);
    EXPECT_EQ(board.OwnScorer().Points(), c.points);
    EXPECT_EQ(board.State(), c.state);
}

// A revealed layer that matches, and four more behind it.
constexpr const char* kLongChain = "0:3-0-0|1-1-1|2-2-2|4-4-4|6-6-6|7-7-7|8-0-0 5:3-3-0 10:8-8-0";

// Points add up the combo reached at each match, so n matches in a row give 1 + 2 + ... + n. In
// LongChainOfRevealedLayers, taking the 3 uncovers the layers of 1, 2, 4, 6 and 7 one after
// another, which score 1 to 5 while the 3 is still under way. Its arrival on unit 5 is the sixth
// match, and the sum is 21. Hence unit 0's matches stand before unit 5's in the expected list.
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
                                         // More layers than a move's result holds in place.
                                         BoardCase{"LongChainOfRevealedLayers",
                                                   kTopRow,
                                                   kLongChain,
                                                   {{0, 0, 5, 2}},
                                                   "0:8-0-0 5:0-0-0 10:8-8-0",
                                                   {{0, 1}, {0, 2}, {0, 4}, {0, 6}, {0, 7}, {5, 3}},
                                                   6,
                                                   21,
                                                   EBoardState::Playing},
                                         // The end tests look first where they last found the board
                                         // undecided, and still look at every shelf: the last items
                                         // and the last open front stand before that shelf here.
                                         BoardCase{"ItemsLeftBeforeTheShelfLastFoundStillPlay",
                                                   kTopRow,
                                                   "5:1-1-0 10:1-3-3",
                                                   {{10, 0, 5, 2}, {10, 1, 0, 0}, {10, 2, 0, 1}},
                                                   "0:3-3-0 5:0-0-0 10:0-0-0",
                                                   {{5, 1}},
                                                   1,
                                                   1,
                                                   EBoardState::Playing},
                                         BoardCase{"AnOpenFrontBeforeTheShelfLastFoundStillPlays",
                                                   kTopRow,
                                                   "0:1-2-4 5:5-6-7 10:8-9-0",
                                                   {{0, 0, 10, 2}},
                                                   "0:0-2-4 5:5-6-7 10:8-9-1",
                                                   {},
                                                   0,
                                                   0,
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
                                         // The revealed layer fills the last open front, but the
                                         // item has not arrived yet: no loss.
                                         BoardCase{"NoEndTestWhileTheItemIsBetweenSlots",
                                                   kTopRow,
                                                   "0:1-0-0|2-3-4 10:5-6-7",
                                                   {{0, 0, 5, 0}},
                                                   "0:2-3-4 5:1-0-0 10:5-6-7",
                                                   {},
                                                   0,
                                                   0,
                                                   EBoardState::Playing},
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
                             // GoogleTest builds the test's name from this, so each case's name
                             // has to be unique in its table and made of letters, digits and
                             // underscores only.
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
    // Every case starts from the same fresh board. It has room and items left, so it is still
    // being played and no refusal can come from a level that has already ended.
    const RefusalCase& c = GetParam();
    BoardModel board(MakeLevel("1-1-3 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-1-2 10:0-2-0"));
    const std::string before = Describe(board);
    const MoveResult result = board.Move(c.move.fromUnit, c.move.fromSlot, c.move.toUnit, c.move.toSlot);
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_TRUE(result.matches.empty());
    EXPECT_EQ(Describe(board), before);
    EXPECT_EQ(board.State(), EBoardState::Playing);
}

// Most cases spoil one end of the move and keep the other valid, so the refusal can be traced to
// it. PickEmptySlot has two bad ends: slot 0/2 is empty and 5/0 is taken. The expected EmptySlot
// fixes that the pick is judged before the drop. DropOnItsOwnSlot is refused as taken because the
// item still lies there when the target is checked. Unit 15 and slot 3 are the first values past
// the valid ranges.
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

TEST(BoardModel, TheLayerBehindAMatchIsTheFrontAtOnce) {
    // Until the shelf is drawn again its view keeps showing the matched items; that is the view's
    // business. On the board the next layer is the front one at once.
    BoardModel board(MakeLevel(kTopRow, "0:2-2-0|5-0-0 5:2-5-5 10:0-0-0"));
    // The 2 fills the last gap of unit 0, so 2-2-2 goes and 5-0-0 stands in front. Unit 5 still
    // has its two 5s, which is why the source's front is reported as Kept.
    const MoveResult result = board.Move(5, 0, 0, 2);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(Describe(board), "0:5-0-0 5:0-5-5 10:0-0-0");
    EXPECT_EQ(result.fromUnit, 5);
    EXPECT_EQ(result.toSlot, 2);
    EXPECT_EQ(result.sourceUpdate, EFrontUpdate::Kept);
    // Picks the 5 straight from the uncovered layer, with no redraw or other call in between. The
    // model must not wait for a view.
    EXPECT_TRUE(board.Move(0, 0, 10, 0).Moved());
    EXPECT_EQ(Describe(board), "0:0-0-0 5:0-5-5 10:5-0-0");
}

// Pins the order that listeners may rely on: the item is taken, matches of the uncovered source
// layer follow, then the item is placed, and last come the target's matches.
TEST(BoardModel, AMoveReportsEachStepToTheListenerInOrder) {
    BoardModel board(MakeLevel(kTopRow, "0:3-0-0|1-1-1|6-0-0 5:3-3-0 10:6-6-0"));
    std::vector<std::string> heard;
    BoardModel::Listener listener;
    listener.onItemTaken = [&](int unit, int slot, EFrontUpdate update) {
        heard.push_back("taken " + std::to_string(unit) + "/" + std::to_string(slot) +
                        (update == EFrontUpdate::NextLayer ? " next" : ""));
        // At this moment the 3 is on no shelf: unit 0 already shows its next layer and unit 5
        // still has its gap. A listener that counts items here finds one fewer than before the
        // move.
        EXPECT_EQ(Describe(board), "0:1-1-1|6-0-0 5:3-3-0 10:6-6-0") << "the source has settled";
    };
    listener.onItemPlaced = [&](int unit, int slot) {
        heard.push_back("placed " + std::to_string(unit) + "/" + std::to_string(slot));
    };
    listener.onMatch = [&](const MatchRecord& match) {
        heard.push_back("match " + std::to_string(match.unitIndex) + " of " + std::to_string(match.itemId));
    };
    board.SetListener(listener);
    const MoveResult result = board.Move(0, 0, 5, 2);
    // Unit 0 uncovers 1-1-1, which clears before the 3 lands on unit 5 and completes 3-3-3.
    // Swapping these steps would also swap the combos, and so the points, of the two matches.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"taken 0/0 next", "match 0 of 1", "placed 5/2", "match 5 of 3"}));
    EXPECT_EQ(result.sourceUpdate, EFrontUpdate::NextLayer);
    ASSERT_EQ(result.matches.size(), 2u);
    EXPECT_EQ(result.matches[0].unitIndex, 0);
    EXPECT_EQ(result.matches[1].unitIndex, 5);
}

TEST(BoardModel, AMatchCheckFromAListenerDuringAMoveCountsOnce) {
    // Views run the match rule on a shelf that showed its next layer before the move itself does.
    BoardModel board(MakeLevel(kTopRow, "0:3-0-0|1-1-1|6-0-0 5:3-3-0 10:6-6-0"));
    int heard = 0;
    board.SetMatchListener([&](const MatchRecord&) { ++heard; });
    // This runs inside Move, after the source has settled. It clears 1-1-1 itself, so the move's
    // own check then finds 6-0-0 and must not report that triple again. The match callback set
    // just before has to stay in place beside this one.
    board.GetListener().onItemTaken = [&](int unit, int, EFrontUpdate) { board.CheckMatchThree(unit); };
    const MoveResult result = board.Move(0, 0, 5, 2);
    EXPECT_EQ(heard, 2);
    // The match made from within the listener still belongs to the running move's result. It
    // scores 1 and the triple on unit 5 scores 2, which gives the 3 points below.
    EXPECT_EQ(result.matches.size(), 2u);
    EXPECT_EQ(board.OwnScorer().Points(), 3);
    EXPECT_EQ(Describe(board), "0:6-0-0 5:0-0-0 10:6-6-0");
}

TEST(BoardModel, MovedRecordTravelsAndSourceGetsANewEmptyRecord) {
    BoardModel board(MakeLevel(kTopRow, "0:4-1-0 5:1-0-0 10:0-0-0"));
    // A second reference to the record, not a copy of its contents. It allows the checks below to
    // compare identity: the same record must turn up on unit 5, with its flag.
    CellItemRef moved = board.Unit(0)->grids[0].gridCells[1];
    moved->isUnknown = true;
    ASSERT_TRUE(board.Move(0, 1, 5, 2).Moved());
    EXPECT_EQ(board.Unit(5)->grids[0].gridCells[2], moved);
    EXPECT_TRUE(board.Unit(5)->grids[0].gridCells[2]->isUnknown);
    const CellItemRef& left = board.Unit(0)->grids[0].gridCells[1];
    // An emptied slot holds a record with ItemId 0, never a null reference, so code that walks a
    // layer can read each slot without a test for null.
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left, moved);
    EXPECT_EQ(left->ItemId, 0);
    EXPECT_FALSE(left->isUnknown);
}

// The board keeps the records of layers that went for the next slots an item leaves and the next
// new layers: what they held (a hidden matched item) is gone when they come back.
TEST(BoardModel, AReusedRecordComesBackEmpty) {
    // Four shelves are open here: units 0, 1, 5 and 10. Flags are set on the records that are
    // about to match, so that a record coming back without being reset would show up as an unknown
    // item in a later slot.
    BoardModel board(MakeLevel("1-1-1 1-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0|7-0-0 5:1-6-6 10:0-0-0"));
    for (const CellItemRef& record : board.Unit(0)->grids[0].gridCells) record->isUnknown = true;
    board.Unit(5)->grids[0].gridCells[0]->isUnknown = true;
    ASSERT_EQ(board.Move(5, 0, 0, 2).matches.size(), 1u);
    // Leaves unit 1 without any layer, so the next drop on it has to create one, which is another
    // place where kept records can come back.
    board.Unit(1)->grids.clear();
    // The source slots left behind and the layer made for a shelf without one.
    ASSERT_TRUE(board.Move(5, 1, 1, 0).Moved());
    ASSERT_TRUE(board.Move(5, 2, 10, 0).Moved());
    ASSERT_TRUE(board.Move(0, 0, 1, 1).Moved());
    EXPECT_EQ(Describe(board), "0:0-0-0 1:6-7-0 5:0-0-0 10:6-0-0");
    for (const int unit : {0, 1, 5, 10}) {
        for (const CellItemRef& record : board.Unit(unit)->grids[0].gridCells) {
            EXPECT_FALSE(record->isUnknown) << "unit " << unit;
            // The slot is the record's only owner, as the loop's reference adds none. A count of 2
            // would mean that another slot or a store of kept records also holds it, and a change
            // to one would appear in the other.
            EXPECT_EQ(record.use_count(), 1) << "unit " << unit << ": a record in two places";
        }
    }
}

// A move's matches keep their order however many there are, through copies and moves.
TEST(MatchList, KeepsItsRecordsInOrderThroughCopiesAndMoves) {
    auto units = [](const MatchList& list) {
        std::vector<int> seen;
        for (const MatchRecord& match : list) seen.push_back(match.unitIndex);
        return seen;
    };
    auto record = [](int unit) {
        MatchRecord match;
        match.unitIndex = unit;
        return match;
    };
    // The sizes lie on both sides of the number of records the list holds in place: empty, partly
    // filled, exactly full, one more, and well beyond. Copying and moving have to work in both
    // kinds of storage.
    for (const int count :
         {0, 3, static_cast<int>(MatchList::kInPlace), static_cast<int>(MatchList::kInPlace) + 1, 11}) {
        SCOPED_TRACE(count);
        std::vector<int> expected;
        MatchList list;
        for (int i = 0; i < count; ++i) {
            list.push_back(record(i));
            expected.push_back(i);
        }
        ASSERT_EQ(units(list), expected);
        // The index equal to the count is the first invalid one, and for an empty list that is 0.
        // It has to throw even where in-place room for a record exists at that position.
        EXPECT_THROW((void)list.at(static_cast<size_t>(count)), std::out_of_range);

        const MatchList copy = list;
        MatchList assigned;
        // The targets of both assignments already hold records of unit -1. If assignment appended
        // or left old records behind, those would show up in the comparison.
        for (int i = 0; i < 6; ++i) assigned.push_back(record(-1));
        assigned = copy;
        MatchList moved = std::move(list);
        MatchList moveAssigned;
        moveAssigned.push_back(record(-1));
        moveAssigned = std::move(moved);
        EXPECT_EQ(units(copy), expected);
        EXPECT_EQ(units(assigned), expected);
        EXPECT_EQ(units(moveAssigned), expected);

        // Appending to a list that was filled by assignment checks that its count and its room
        // came over correctly. With kInPlace records it is also the step past the in-place
        // storage.
        assigned.push_back(record(count));
        expected.push_back(count);
        EXPECT_EQ(units(assigned), expected) << "one more after a copy";
    }
}

// Slot records that a view still holds (an item's view keeps its record) are never emptied or
// handed to another slot: each slot that an item leaves or a layer that goes gets records of its
// own.
TEST(BoardModel, ARecordHeldOutsideTheBoardIsNeverReused) {
    BoardModel board(MakeLevel(kTopRow, "0:1-1-0 5:1-2-0 10:0-0-0"));
    // What a view holds: the empty target slot and the three items about to match.
    const CellItemRef target = board.Unit(0)->grids[0].gridCells[2];
    // These references stand for an item's view that still shows a matched item for a while. They
    // raise the owner count, which tells the board that the record is not its own to empty.
    const CellItemRef matchedLeft = board.Unit(0)->grids[0].gridCells[0];
    const CellItemRef moved = board.Unit(5)->grids[0].gridCells[0];
    ASSERT_EQ(board.Move(5, 0, 0, 2).matches.size(), 1u);
    // The shelf's last layer matched: it stands with one empty layer of records no view holds.
    for (const CellItemRef& record : board.Unit(0)->grids[0].gridCells) {
        EXPECT_NE(record, matchedLeft);
        EXPECT_NE(record, moved);
        EXPECT_EQ(record->ItemId, 0);
    }
    // The layer is gone from the board, but the held records keep their item id. A view that is
    // still showing the match would otherwise turn to item 0 in the middle of it.
    EXPECT_EQ(matchedLeft->ItemId, 1);
    EXPECT_EQ(moved->ItemId, 1);
    // The replaced empty record is not the one the next move leaves behind.
    ASSERT_TRUE(board.Move(5, 1, 10, 0).Moved());
    // The record that the first move pushed out of slot 0/2 is empty and looks free, yet it is
    // still held here. Handing it to unit 5 would tie that slot to an outside holder.
    EXPECT_NE(board.Unit(5)->grids[0].gridCells[1], target);
    EXPECT_EQ(target->ItemId, 0);

    // Without outside holders the records are kept and emptied in place: the board plays on.
    ASSERT_TRUE(board.Move(10, 0, 0, 0).Moved());
    EXPECT_EQ(Describe(board), "0:2-0-0 5:0-0-0 10:0-0-0");
}
TEST(BoardModel, NoMoveAfterTheLevelEnded) {
    BoardModel board(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"));
    ASSERT_EQ(board.Move(5, 0, 0, 2).state, EBoardState::Win);
    board.Load(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"));
    EXPECT_EQ(board.State(), EBoardState::Playing) << "Load starts afresh";
    ASSERT_EQ(board.Move(5, 0, 0, 2).state, EBoardState::Win);
    // Puts an item back by hand, so slot 0/0 can be picked and slot 5/0 is free. The refusals
    // below can then come only from the ended level, not from an empty or a taken slot.
    board.Unit(0)->grids[0] = GridCellData::FromIds(8, 0, 0);
    EXPECT_EQ(board.Move(0, 0, 5, 0).refusal, EMoveRefusal::NotPlaying);
    EXPECT_EQ(board.DropRefusal(5, 0), EMoveRefusal::NotPlaying);
}

TEST(BoardModel, LostBoardIsNotAlsoWon) {
    // Only a Limited shelf with an empty layer: every front counts as full and no item is left.
    BoardModel board;
    // The listener is set before Load because loading runs the end tests itself. On a board that
    // is lost from the start, a listener added later would have missed the news.
    std::vector<EBoardState> told;
    board.SetStateListener([&](EBoardState state) { told.push_back(state); });
    board.Load(MakeLevel("3-0-0 0-0-0 0-0-0 0-0-0 0-0-0", "0:0-0-0"));
    EXPECT_EQ(board.State(), EBoardState::Lose);
    EXPECT_EQ(told, std::vector<EBoardState>{EBoardState::Lose});
    // No triple is found and the state stays Lose, so the listener must not hear it a second time.
    // Repeated checks on an ended board are harmless to whoever counts the ends.
    EXPECT_EQ(board.CheckMatchThree(0), 0);
    EXPECT_EQ(told.size(), 1u) << "the end is told once";
}

TEST(BoardModel, LoadRunsTheEndTests) {
    struct Case {
        const char* items;
        EBoardState state;
    };
    // In the second case one free front slot on unit 5 is enough to keep playing, although a layer
    // lies behind it and the other fronts are full. Only front layers count for a loss.
    const Case cases[] = {
        {"0:1-2-3 5:1-2-3 10:1-2-3", EBoardState::Lose},  // every front full from the start
        {"0:1-2-3 5:1-2-0|3-0-0 10:1-2-3", EBoardState::Playing},
        {"0:0-0-0 5:0-0-0 10:0-0-0", EBoardState::Win},
    };
    for (const Case& c : cases) {
        BoardModel board(MakeLevel(kTopRow, c.items));
        EXPECT_EQ(board.State(), c.state) << c.items;
        if (c.state != EBoardState::Playing) {
            // The ended level outranks the slot's own condition: slot 0/0 holds an item on the
            // lost board and is empty on the won one, yet both give the same refusal.
            EXPECT_EQ(board.PickRefusal(0, 0), EMoveRefusal::NotPlaying);
        }
    }
}

TEST(BoardModel, CheckOnUnknownUnitStillRunsTheEndTests) {
    BoardModel board(MakeLevel(kTopRow, "0:4-0-0 5:0-0-0 10:0-0-0"));
    ASSERT_EQ(board.State(), EBoardState::Playing);
    board.Unit(0)->grids[0].gridCells[0]->ItemId = 0;  // emptied behind the board's back
    // Unit 42 does not exist, so nothing matches and nothing scores, but the check still goes on
    // to the end tests. That is how the item removed by hand is noticed and the board becomes won.
    EXPECT_EQ(board.CheckMatchThree(42), 0);
    EXPECT_EQ(board.State(), EBoardState::Win);
    EXPECT_EQ(board.OwnScorer().Points(), 0);
}

// Stands in for the game's scorer: it answers with combos laid down in advance and records what
// the board passes to it. The script needs one entry for each match; a further match makes at()
// throw.
class ScriptedScorer : public IMatchScorer {
public:
    explicit ScriptedScorer(std::vector<int> combos) : combos_(std::move(combos)) {}
    int StartCombo(int comboValue) override {
        // Recording comes first, so size() - 1 is the index of the present call: the first call
        // reads entry 0.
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
    // The board asks for a combo step of 1 at each match and awards what the scorer answers. The
    // triple of 2s gets 0 points and the uncovered 4-4-4 gets 4, so the move's total is 4 and not
    // 1 + 2.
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
        // The callback runs while the three items are still the front layer, so a listener can
        // still find them to animate or count. Once Move returns, they are gone.
        EXPECT_TRUE(board.Unit(match.unitIndex)->grids.front().IsMatch());
        EXPECT_EQ(board.State(), EBoardState::Playing) << "the end tests run after the matches";
    });
    board.Move(5, 0, 0, 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].unitIndex, 0);
    EXPECT_EQ(heard[0].itemId, 1);
    // The record carries the shelf's kind and its value, so a listener can pay out a bonus without
    // asking the board about the shelf.
    EXPECT_EQ(heard[0].gridType, EGridType::Bonus);
    EXPECT_EQ(heard[0].value, 7);
    EXPECT_EQ(board.State(), EBoardState::Win);
}

TEST(BoardModel, AMatchSaysWhetherItLeavesTheShelfEmpty) {
    // Unit 0 matches its front with a layer behind it, then that layer, its last.
    BoardModel board(MakeLevel(kTopRow, "0:3-3-0|2-2-0 5:2-2-0 10:3-2-0"));
    std::vector<std::pair<int, bool>> heard;
    board.SetMatchListener(
        [&](const MatchRecord& match) { heard.emplace_back(match.unitIndex, match.lastLayer); });
    // The first move completes 3-3-3 with 2-2-0 behind it, so lastLayer is false. The second
    // brings the remaining 2 to the same slot and clears the last layer, so it is true. The shelf
    // then stands with one empty layer.
    ASSERT_TRUE(board.Move(10, 0, 0, 2).Moved());
    ASSERT_TRUE(board.Move(10, 1, 0, 2).Moved());
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {0, true}}));
    EXPECT_EQ(Describe(board), "0:0-0-0 5:2-2-0 10:0-0-0");
}

struct FrontCase {
    const char* name;
    const char* items;  // unit 0's layers ("" for none)
    int emptiedSlot;    // the front slot emptied before the update (-1: none)
    EFrontUpdate update;
    const char* board;
};

class BoardFrontTest : public testing::TestWithParam<FrontCase> {};

TEST_P(BoardFrontTest, SettlesTheFrontLayer) {
    const FrontCase& c = GetParam();
    BoardModel board(MakeLevel("1-0-0 0-0-0 0-0-0 0-0-0 0-0-0", c.items));
    // Swaps in an empty record directly instead of making a move, so that UpdateGridData is tested
    // alone, without the matching and end tests that a move brings with it.
    if (c.emptiedSlot >= 0) board.Unit(0)->grids[0].gridCells[c.emptiedSlot] = NewCellItem();
    EXPECT_EQ(board.UpdateGridData(0), c.update);
    EXPECT_EQ(Describe(board), c.board);
}

// EmptyFrontGivesWay empties 1-0-0, so the front is dropped and 3-4-3 takes its place. Without a
// layer behind, one empty layer remains or is made, so after the update a shelf has at least one
// layer and its front can be read.
INSTANTIATE_TEST_SUITE_P(
    Fronts, BoardFrontTest,
    testing::Values(FrontCase{"KeptWithAnItem", "0:1-2-0|3-3-3", 0, EFrontUpdate::Kept, "0:0-2-0|3-3-3"},
                    FrontCase{"EmptyFrontGivesWay", "0:1-0-0|3-4-3", 0, EFrontUpdate::NextLayer, "0:3-4-3"},
                    FrontCase{"LastLayerLeavesOneEmptyLayer", "0:1-0-0", 0, EFrontUpdate::Emptied, "0:0-0-0"},
                    FrontCase{"LayerlessUnitGetsALayer", "", -1, EFrontUpdate::Emptied, "0:0-0-0"}),
    [](const testing::TestParamInfo<FrontCase>& info) { return std::string(info.param.name); });

TEST(BoardModel, UpdateOfUnknownUnitIsLoggedAndChangesNothing) {
    BoardModel board(MakeLevel(kTopRow, "0:1-0-0 5:1-1-0 10:0-0-0"));
    engine::LogCapture log;
    // Unit 15 is the first index past the board. The call reports NotFound and logs instead of
    // reading beyond the units; the capture has to exist before the call to catch the message.
    EXPECT_EQ(board.UpdateGridData(15), EFrontUpdate::NotFound);
    EXPECT_TRUE(log.Contains("Can't update data"));
    EXPECT_EQ(Describe(board), "0:1-0-0 5:1-1-0 10:0-0-0");
}

TEST(BoardModel, ASnapshotPlaysApartAndSharesNoRecord) {
    // One scripted answer of 5 tells the two scorers apart: a snapshot that still used this one
    // would leave a call in raised, and its own scorer would not hold the 1 point checked at the
    // end.
    ScriptedScorer scorer({5});
    BoardModel board(MakeLevel(kTopRow, "0:1-1-0 5:1-0-0 10:0-0-0"), &scorer);
    int heard = 0;
    board.SetMatchListener([&](const MatchRecord&) { ++heard; });
    BoardModel copy = board.Snapshot();
    EXPECT_EQ(Describe(copy), Describe(board));

    // A booster changes a record of the snapshot: the live board keeps its own.
    copy.Unit(0)->grids[0].gridCells[0]->ItemId = 7;
    copy.Unit(0)->grids[0].gridCells[1]->isUnknown = true;
    EXPECT_EQ(Describe(board), "0:1-1-0 5:1-0-0 10:0-0-0");
    EXPECT_FALSE(board.Unit(0)->grids[0].gridCells[1]->isUnknown);
    for (int u = 0; u < board.UnitCount(); ++u) {
        for (size_t l = 0; l < board.Unit(u)->grids.size(); ++l) {
            for (int s = 0; s < 3; ++s) {
                // Compares the references, not the contents. Equal ids are expected after a
                // snapshot, but a single shared record would let a trial on the copy change the
                // live board.
                EXPECT_NE(copy.Unit(u)->grids[l].gridCells[s], board.Unit(u)->grids[l].gridCells[s]);
            }
        }
    }

    // A move of the snapshot reaches neither the live board, its listener nor its scorer.
    copy.Unit(0)->grids[0].gridCells[0]->ItemId = 1;
    // With the 1 restored, the move completes the last triple and wins the copy. The live board
    // must still be playing, with its listener and scorer untouched.
    ASSERT_EQ(copy.Move(5, 0, 0, 2).state, EBoardState::Win);
    EXPECT_EQ(Describe(board), "0:1-1-0 5:1-0-0 10:0-0-0");
    EXPECT_EQ(board.State(), EBoardState::Playing);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(scorer.raised.empty());
    EXPECT_EQ(copy.OwnScorer().Points(), 1);
}

TEST(BoardModel, ASnapshotKeepsTheShelfStates) {
    BoardModel board(MakeLevel("2-1-7 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:2-0-0 10:3-0-0"));
    board.SetDisabled(5, true);
    BoardModel copy = board.Snapshot();
    EXPECT_TRUE(copy.IsDisabled(5));
    EXPECT_EQ(copy.UnitState(0)->lockedTurnLeft, board.UnitState(0)->lockedTurnLeft);
    // The states have to be separate objects too: enabling the shelf on the copy must leave it
    // disabled on the board the copy came from.
    copy.SetDisabled(5, false);
    EXPECT_TRUE(board.IsDisabled(5));
}

// The shelf kinds' rules, as the board applies them: unit 0 of the kind, beside a Normal shelf (5)
// with room and an item.
struct KindCase {
    const char* name;
    EGridType kind;
    EMoveRefusal pick;  // picking unit 0's item
    EMoveRefusal drop;  // dropping into unit 0's free slot
    bool countsAsFull;  // unit 0's front (one free slot) for the lose test
};

class BoardKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(BoardKindTest, TheKindDecidesPickDropAndFullness) {
    const KindCase& c = GetParam();
    LevelData level = MakeLevel(kTopRow, "0:1-2-0 5:3-0-0 10:1-2-3");
    // The level is made with a Normal shelf first and the kind is replaced afterwards, so even the
    // None case has layers and an item. Its refusals then come from the kind alone, not from a
    // missing layer.
    level.gridUnitDatas[0].gridType = c.kind;
    BoardModel board(std::move(level));
    EXPECT_EQ(board.PickRefusal(0, 0), c.pick);
    EXPECT_EQ(board.DropRefusal(0, 2), c.drop);
    EXPECT_EQ(board.Unit(0)->IsTopLayerFull(), c.countsAsFull);
    EXPECT_EQ(board.KindPickRefusal(0), c.pick) << "the view asks the kind the same";
    // This comes last because it changes the board for the kinds that allow a pick. The target 5/1
    // is a free slot on a Normal shelf, so a refusal can come only from the source.
    EXPECT_EQ(board.Move(0, 0, 5, 1).refusal, c.pick);
}

// Being closed and counting as full are separate rules. Locked refuses both pick and drop, yet its
// free slot still holds off a loss. Limited lets items go but takes none, so it counts as full
// even with a free slot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoardKindTest,
    testing::Values(KindCase{"None", EGridType::None, EMoveRefusal::NoShelf, EMoveRefusal::NoShelf, true},
                    KindCase{"Normal", EGridType::Normal, EMoveRefusal::None, EMoveRefusal::None, false},
                    KindCase{"Locked", EGridType::Locked, EMoveRefusal::Locked, EMoveRefusal::Locked, false},
                    KindCase{"Limited", EGridType::Limited, EMoveRefusal::None, EMoveRefusal::NotDroppable,
                             true},
                    KindCase{"Bonus", EGridType::Bonus, EMoveRefusal::None, EMoveRefusal::None, false},
                    KindCase{"Extra", EGridType::Extra, EMoveRefusal::None, EMoveRefusal::None, false},
                    KindCase{"Ads", EGridType::Ads, EMoveRefusal::None, EMoveRefusal::None, false},
                    KindCase{"Roller", EGridType::Roller, EMoveRefusal::None, EMoveRefusal::None, false}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(BoardModel, ADisabledShelfNeitherGivesNorTakes) {
    BoardModel board(MakeLevel(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0"));
    board.SetDisabled(5, true);
    EXPECT_EQ(board.PickRefusal(5, 0), EMoveRefusal::Disabled);
    EXPECT_EQ(board.DropRefusal(5, 1), EMoveRefusal::Disabled);
    // The source is fine here, so the refusal comes from the target. The later success of the same
    // move shows that disabling changed nothing but the shelf's state.
    EXPECT_EQ(board.Move(0, 0, 5, 1).refusal, EMoveRefusal::Disabled);
    board.SetDisabled(5, false);
    EXPECT_TRUE(board.Move(0, 0, 5, 1).Moved());
}

TEST(BoardModel, ALockedShelfOpensAfterThreeMatchesAnywhere) {
    // Unit 0 is Locked; units 5 and 10 hold three triples to make.
    LevelData level = MakeLevel(kTopRow, "0:9-0-0 5:1-1-0|2-2-0|3-3-0 10:1-0-0|2-0-0|3-0-0");
    level.gridUnitDatas[0].gridType = EGridType::Locked;
    BoardModel board(std::move(level));
    // The same move serves three times: taking the front item of unit 10 uncovers its next layer,
    // and the match on unit 5 uncovers the next pair. The counter is read as 3, 2 and 1 before the
    // matches and as 0 after the loop.
    for (int turns = 3; turns > 0; --turns) {
        SCOPED_TRACE(turns);
        EXPECT_EQ(board.UnitState(0)->lockedTurnLeft, turns);
        EXPECT_EQ(board.PickRefusal(0, 0), EMoveRefusal::Locked);
        EXPECT_EQ(board.DropRefusal(0, 1), EMoveRefusal::Locked);
        ASSERT_EQ(board.Move(10, 0, 5, 2).matches.size(), 1u);
    }
    EXPECT_EQ(board.UnitState(0)->lockedTurnLeft, 0);
    // The 9 on the opened shelf is the only item left, which keeps the level from being won, so
    // the pick is not refused as NotPlaying.
    EXPECT_TRUE(board.CanPick(0, 0));

    LevelData again = MakeLevel(kTopRow, "0:9-0-0 5:1-1-0 10:1-0-0");
    again.gridUnitDatas[0].gridType = EGridType::Locked;
    board.Load(std::move(again));
    EXPECT_EQ(board.UnitState(0)->lockedTurnLeft, 3) << "every level starts locked";
    // Opens the shelf at once, without waiting for the three matches that are still to be made.
    board.Unlock(0);
    EXPECT_TRUE(board.CanPick(0, 0));
}

TEST(BoardModel, ARollerClosesAndOpensAfterEveryCompletedDrop) {
    LevelData level = MakeLevel(kTopRow, "0:1-0-0 5:2-0-0 10:0-0-0");
    level.gridUnitDatas[10].gridType = EGridType::Roller;
    BoardModel board(std::move(level));
    EXPECT_TRUE(board.CanDrop(10, 0)) << "a roller starts open";
    ASSERT_TRUE(board.Move(0, 0, 5, 1).Moved());
    EXPECT_EQ(board.DropRefusal(10, 0), EMoveRefusal::Disabled);
    // The roller turns only on completed moves. Were a refused one counted, the shelf would open
    // after this attempt and the next check would find no refusal.
    EXPECT_FALSE(board.Move(5, 0, 10, 0).Moved()) << "a refused move is no drop";
    EXPECT_EQ(board.DropRefusal(10, 0), EMoveRefusal::Disabled);
    ASSERT_TRUE(board.Move(5, 0, 0, 0).Moved());
    EXPECT_TRUE(board.CanDrop(10, 0));
}

}  // namespace
namespace {

// The end tests written out plainly, looking at every shelf from the first: lost when every front
// counts as full (an empty position, a Limited shelf, a shelf without layers, or three items), else
// won when no item is left.
EBoardState StateFromScratch(const BoardModel& board) {
    bool allFull = true;
    bool anyItem = false;
    for (int u = 0; u < board.UnitCount(); ++u) {
        const GridUnitData& unit = *board.Unit(u);
        const bool alwaysFull = unit.gridType == EGridType::None || unit.gridType == EGridType::Limited;
        // A shelf without layers has to be settled here, because the slot check below reads
        // grids.front(), which an empty vector does not have.
        bool full = alwaysFull || unit.grids.empty();
        if (!full) {
            full = true;
            for (int s = 0; s < GridCellData::kSlotCount; ++s) full = full && unit.grids.front().IdAt(s) != 0;
        }
        allFull = allFull && full;
        for (const GridCellData& layer : unit.grids)
            for (int s = 0; s < GridCellData::kSlotCount; ++s) anyItem = anyItem || layer.IdAt(s) != 0;
    }
    // The loss is decided first. A board with only an empty Limited shelf meets both conditions,
    // full fronts and no items, and counts as lost.
    if (allFull) return EBoardState::Lose;
    return anyItem ? EBoardState::Playing : EBoardState::Win;
}

// A seeded board of 15 units of mixed kinds, with 5 to 9 kinds of item in sets of three spread over
// up to four layers a unit, some slots left free.
LevelData RandomBoard(std::mt19937& random) {
    static constexpr EGridType kKinds[] = {EGridType::Normal, EGridType::Normal, EGridType::Normal,
                                           EGridType::Normal, EGridType::None,   EGridType::Limited,
                                           EGridType::Locked, EGridType::Roller, EGridType::Bonus};
    LevelData level;
    level.level = 1;
    level.time = 60;
    std::vector<int32_t> items;
    const int kindsOfItem = 5 + static_cast<int>(random() % 5);
    // Each kind gets 6, 9 or 12 copies, always a multiple of three, so that no item is left over
    // if the whole set finds a place on the board.
    for (int32_t id = 1; id <= kindsOfItem; ++id) items.insert(items.end(), 3 * (2 + random() % 3), id);
    // The standard fixes the numbers of mt19937 but not how std::shuffle uses them. A seed repeats
    // its board with the same standard library, while another may deal a different one.
    std::shuffle(items.begin(), items.end(), random);
    size_t next = 0;
    for (int u = 0; u < LevelData::kUnitCount; ++u) {
        GridUnitData unit;
        unit.gridType = kKinds[random() % std::size(kKinds)];
        const int layers = unit.gridType == EGridType::None ? 0 : 1 + static_cast<int>(random() % 4);
        for (int l = 0; l < layers; ++l) {
            int32_t ids[3] = {0, 0, 0};
            // A slot stays empty one time in five, and all slots do once the items run out. If the
            // slots run out first, the remaining items are not dealt, so a kind can lack its full
            // triples and the game may have no win.
            for (int32_t& id : ids)
                if (next < items.size() && random() % 5 != 0) id = items[next++];
            unit.grids.push_back(GridCellData::FromIds(ids[0], ids[1], ids[2]));
        }
        level.gridUnitDatas.push_back(std::move(unit));
    }
    return level;
}

}  // namespace

// The end tests start where the last move left off, so over many seeded games of random moves the
// board's state after every move (and after loading) must be what a plain look at every shelf gives.
TEST(BoardModel, TheStateAfterEveryMoveIsWhatEveryShelfSays) {
    int moves = 0, lost = 0, won = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // One generator deals the board and then picks the moves, so the seed in the trace is
        // enough to replay a failing game. An extra draw anywhere changes everything after it.
        std::mt19937 random(seed);
        BoardModel board(RandomBoard(random));
        ASSERT_EQ(board.State(), StateFromScratch(board));
        // The cap is needed because random moves can carry items back and forth without end. A
        // game stopped by it counts neither as lost nor as won.
        for (int turn = 0; turn < 300 && board.State() == EBoardState::Playing; ++turn) {
            // Every legal move, and those that complete a triple on another shelf; a third of the time
            // a completing move is played when there is one, so games are also won.
            std::vector<Step> legal, completing;
            for (int from = 0; from < board.UnitCount(); ++from) {
                for (int fs = 0; fs < GridCellData::kSlotCount; ++fs) {
                    // A pick is allowed only from a slot that holds an item, so the shelf has a
                    // layer and front() on the next line is valid.
                    if (!board.CanPick(from, fs)) continue;
                    const int32_t id = board.Unit(from)->grids.front().IdAt(fs);
                    for (int to = 0; to < board.UnitCount(); ++to) {
                        for (int ts = 0; ts < GridCellData::kSlotCount; ++ts) {
                            if (!board.CanDrop(to, ts)) continue;
                            legal.push_back({from, fs, to, ts});
                            const GridUnitData& target = *board.Unit(to);
                            int same = 0;
                            // A shelf without layers can still take a drop, so the target's front
                            // is read only after the test for an empty vector.
                            for (int s = 0; !target.grids.empty() && s < GridCellData::kSlotCount; ++s)
                                same += target.grids.front().IdAt(s) == id;
                            // A move within one shelf can see two equal items and still complete
                            // nothing, because it counts the moving item itself. In 1-1-0, taking
                            // slot 0 to slot 2 finds two 1s but leaves 0-1-1.
                            if (to != from && same == 2) completing.push_back({from, fs, to, ts});
                        }
                    }
                }
            }
            // A board can still be undecided with nothing to move, for example when the remaining
            // items lie on locked shelves, and the remainder by pool.size() below would then
            // divide by zero.
            if (legal.empty()) break;
            const std::vector<Step>& pool = !completing.empty() && random() % 3 == 0 ? completing : legal;
            const Step step = pool[random() % pool.size()];
            const MoveResult result = board.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
            ASSERT_TRUE(result.Moved());
            ++moves;
            ASSERT_EQ(board.State(), StateFromScratch(board))
                << "after move " << moves << ": " << Describe(board);
            ASSERT_EQ(result.state, board.State());
        }
        lost += board.State() == EBoardState::Lose;
        won += board.State() == EBoardState::Win;
    }
    // The games reach both ends, so both tests were asked at their deciding moves.
    EXPECT_GE(lost, 10);
    // Lower limits guard the test itself: if a change to the dealing or to the choice of moves
    // made wins or losses rare, the comparison above would pass while hardly reaching the deciding
    // moves.
    EXPECT_GE(won, 50);
    EXPECT_GE(moves, 20000);
}
