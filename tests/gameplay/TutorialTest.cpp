// The tutorials in the level flow: which one opens on which level, their start and end effects
// (countdown, analytics, done flags, gifts), how each view ends, and the mask that lets only the
// taught shelf or button take a touch.

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"
#include "gameplay/tutorial/LessonMove.h"
#include "gameplay/tutorial/TutorialAdsBreak.h"
#include "gameplay/tutorial/TutorialBoosterPopup.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "gameplay/tutorial/TutorialComboPopup.h"
#include "gameplay/tutorial/TutorialGrids.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialLevelBooster.h"
#include "gameplay/tutorial/TutorialMatchThreePopup.h"
#include "gameplay/tutorial/TutorialTargets.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

// Reads the whole level table as raw bytes; binary mode stops the platform from changing line
// ends. A file that cannot be opened gives an empty string and no error at this point, so the
// check on LoadFromText in the fixture's constructor is where a missing table has to surface.
std::string ShippedLevels() {
    std::ifstream in(std::string(SHELFWISE_SOURCE_DIR) + "/data/Configs/LevelConfig.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ShownTutorials looks at these identifiers and no others, and reports the open ones in this
// order. A tutorial view that is left out here stays invisible to the checks that expect an empty
// list, so a new view has to be added for those checks to mean anything.
constexpr const char* kTutorialViews[] = {
    Define::UIName::TUTORIAL_MATCH_THREE,
    Define::UIName::TUTORIAL_BOOSTER_STRIKE,
    Define::UIName::TUTORIAL_BOOSTER_FREEZE,
    Define::UIName::TUTORIAL_BOOSTER_TRANSFORMATION,
    Define::UIName::TUTORIAL_BOOSTER_EARTHQUAKE,
    Define::UIName::TUTORIAL_COMBO,
    Define::UIName::TUTORIAL_GRIDS,
    Define::UIName::TUTORIAL_ADS_BREAK,
    Define::UIName::TUTORIAL_LEVEL_BOOSTER,
    Define::UIName::TUTORIAL_CHRISTMAS_EVENT,
};

// Puts the shipped level table into the scene of the base fixture, so the level numbers in the
// tests are the real ones. The helpers read the views through the UI manager and act by pointer
// clicks and drags, which means that a tutorial's mask can stop them just as it stops a player.
class TutorialTest : public flowtest::LevelScene {
protected:
    // The base fixture is already built here, so its item and level managers can be used. A
    // constructor cannot hold a fatal gtest assertion, hence EXPECT_TRUE. The level manager is
    // given the address of the member, not a table of its own making, so the table has to be
    // filled and stay in place while levels start.
    TutorialTest() {
        EXPECT_TRUE(shipped.LoadFromText(ShippedLevels(), "LevelConfig.json", itemManager->ItemConfig()));
        levelManager->SetLevelConfig(&shipped);
    }
    // The hook is static and outlives the fixture. One test sets it to a lambda, and clearing it
    // after every test keeps that lambda from answering in the next one.
    ~TutorialTest() override { HintController::IsTutorialShown = nullptr; }

    // The tutorial views on screen.
    std::vector<std::string> ShownTutorials() const {
        // Collects the identifiers instead of a count, so that a failed comparison prints which
        // view was open by mistake. More than one entry means that two lessons are up together.
        std::vector<std::string> shown;
        for (const char* id : kTutorialViews)
            if (Shown(id)) shown.emplace_back(id);
        return shown;
    }
    TutorialManager& Tutorials() const { return *TutorialManager::I(); }
    int Sent(const std::string& name) const { return static_cast<int>(fakes.analytics.Named(name).size()); }
    // The tests that need the booster buttons or the combo bar call this before they start the
    // level, so that the targets for a lesson's hole are already on screen.
    GameplayMenu* OpenHud() {
        uiManager->Open(Define::UIName::GAMEPLAY_MENU);
        return OpenView<GameplayMenu>(Define::UIName::GAMEPLAY_MENU);
    }
    // Goes through the common base class, so it serves any view derived from BaseTutorialPopup.
    // The result is null when the view is not open, and the callers assert on it before they use
    // it.
    TutorialGuide* GuideOf(const char* identifier) const {
        auto* view = OpenView<BaseTutorialPopup>(identifier);
        return view ? view->guide.get() : nullptr;
    }
    // Plays the solver's moves until `done` holds (or the moves run out).
    void PlayUntil(const std::function<bool()>& done) {
        // The solution is worked out once, from the board as it stands on entry, so its later
        // moves fit only while nothing but these drags changes the board. A second call solves
        // again from where the first one stopped. A failed assertion leaves this helper but not
        // the test that called it.
        BoardSolver solver(200000);
        const auto solution = solver.Solve(Model().Snapshot());
        ASSERT_TRUE(solution.has_value()) << Board();
        for (const BoardSolver::Step& step : *solution) {
            // The condition is tested before a move and not after the last one, so returning from
            // here does not prove that it holds. Callers check the outcome themselves afterwards.
            // If it already holds on entry, nothing is dragged.
            if (done()) return;
            DragSlot(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
            // Lets the game run on after the drop, so that a match and the view it opens or closes
            // can be seen by the next test of the condition.
            StepSeconds(0.3f);
        }
    }
    // A move of the board model from a front item to an empty front slot, both outside `hole`.
    std::optional<BoardSolver::Step> MoveOutside(const engine::Rect& hole) const {
        // Searches in rising order of unit and slot and returns the first pair that fits, so the
        // same board and hole give the same move. Units without a view are passed over by the loop
        // conditions, and a move within one shelf is not considered.
        const BoardModel& model = Model();
        const int units = static_cast<int>(views.size());
        for (int from = 0; from < units; ++from)
            for (int fromSlot = 0; views[from] && fromSlot < 3; ++fromSlot) {
                // The model decides whether the front item can be picked, and the hole is compared
                // with the slot's point on screen. Both ends of the move have to lie outside,
                // otherwise half of the drag would go through the hole and prove nothing about the
                // mask.
                if (!model.CanPick(from, fromSlot) || hole.Contains(FrontPoint(from, fromSlot))) continue;
                for (int to = 0; to < units; ++to)
                    for (int toSlot = 0; views[to] && to != from && toSlot < 3; ++toSlot)
                        if (model.CanDrop(to, toSlot) && !hole.Contains(FrontPoint(to, toSlot)))
                            return BoardSolver::Step{from, fromSlot, to, toSlot};
            }
        return std::nullopt;
    }

    // Handed to the level manager by address, so it must not be replaced by a local or a
    // temporary.
    LevelConfigSO shipped;
};

// One row of the level table test. The type is read only in rows that have a view; in the others
// the loop goes on to the next level before it gets there.
struct LevelCase {
    int level;
    const char* view;  // null: no tutorial
    TutorialType type;
};

TEST_F(TutorialTest, EachLevelOfTheTableOpensItsTutorialOnceAndNoOtherLevelOpensOne) {
    // The rows share one player, so the done flags add up from level to level as in a real game.
    // Level 2 has no view because its combo lesson waits for a match and does not open with the
    // level.
    const LevelCase cases[] = {
        {1, Define::UIName::TUTORIAL_MATCH_THREE, TutorialType::MATCH_THREE},
        {2, nullptr, TutorialType::COMBO_BAR},
        {3, Define::UIName::TUTORIAL_BOOSTER_STRIKE, TutorialType::STRIKE_BOOSTER},
        {4, Define::UIName::TUTORIAL_BOOSTER_FREEZE, TutorialType::FREEZE_BOOSTER},
        {5, nullptr, TutorialType::GRIDS},
        {8, Define::UIName::TUTORIAL_BOOSTER_TRANSFORMATION, TutorialType::TRANSFORMATION_BOOSTER},
        {9, nullptr, TutorialType::GRIDS},
        {10, Define::UIName::TUTORIAL_BOOSTER_EARTHQUAKE, TutorialType::EARTHQUAKE_BOOSTER},
        {12, Define::UIName::TUTORIAL_GRIDS, TutorialType::LIMITED_GRID},
        {14, Define::UIName::TUTORIAL_GRIDS, TutorialType::EXTRA_TIME_GRID},
        {17, Define::UIName::TUTORIAL_ADS_BREAK, TutorialType::ADS_BREAK_GRID},
        {20, Define::UIName::TUTORIAL_GRIDS, TutorialType::LOCKED_GRID},
        {21, nullptr, TutorialType::GRIDS},
        {22, Define::UIName::TUTORIAL_GRIDS, TutorialType::HIDDEN_OBJECT},
        {23, Define::UIName::TUTORIAL_GRIDS, TutorialType::ROLLING_DOOR_BOX},
        {24, nullptr, TutorialType::GRIDS},
    };
    // A level with a view is started twice: the first start has to open exactly that view, and the
    // second, after the view was closed, has to open none. The trace names the level in a failure,
    // since the checks are the same for all rows.
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Start(c.level);
        const std::vector<std::string> shown = ShownTutorials();
        if (!c.view) {
            EXPECT_TRUE(shown.empty());
            EXPECT_FALSE(Tutorials().IsTutorialPlaying()) << "the level does not wait";
            continue;
        }
        ASSERT_EQ(shown, std::vector<std::string>{c.view});
        EXPECT_TRUE(Tutorials().IsTutorialPlaying());
        // Levels 12, 14, 20, 22 and 23 open the same view, so its identifier alone cannot tell the
        // lessons apart. The type kept in the view shows that the right one was chosen.
        if (auto* grids = OpenView<TutorialGrids>(Define::UIName::TUTORIAL_GRIDS)) {
            EXPECT_EQ(grids->_type, c.type);
        }
        // Closing a view ends its tutorial; the same level then starts without it.
        molvane::BaseUIView* view = nullptr;
        // Closing needs the view object, which this call hands back through its second argument.
        // No match, booster or button is involved, so the done flag checked below comes from the
        // close itself.
        ASSERT_TRUE(uiManager->IsSpecificViewShown(c.view, view));
        uiManager->Close(view);
        uiManager->CloseAllInLayer(molvane::EUILayer::Popup);  // the booster gift's reward popup
        EXPECT_TRUE(user->GetTutorialProgress(c.type));
        Start(c.level);
        EXPECT_TRUE(ShownTutorials().empty()) << "a done tutorial never opens again";
        EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    }
}

// Follows the match lesson from its start event to its completion event. The countdown is sampled
// on both sides, because the lesson has to hold it while open and let it go at the end.
TEST_F(TutorialTest, TheFirstMatchEndsTheMatchLessonSavesItAndTheCountdownRunsAgain) {
    Start(1);
    ASSERT_TRUE(Shown(Define::UIName::TUTORIAL_MATCH_THREE));
    EXPECT_EQ(Sent("tutorial_begin"), 1);
    EXPECT_EQ(Sent("tutorial_complete"), 0);
    EXPECT_TRUE(BaseTutorialPopup::IsActive());
    const float time = timeManager->GetCurrentTime();
    StepSeconds(3);
    EXPECT_FLOAT_EQ(timeManager->GetCurrentTime(), time) << "the countdown waits while the tutorial plays";

    // The hole is over the board: the first match is made through it.
    PlayUntil([this] { return !Shown(Define::UIName::TUTORIAL_MATCH_THREE); });
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_MATCH_THREE));
    EXPECT_FALSE(BaseTutorialPopup::IsActive());
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    EXPECT_EQ(Sent("tutorial_complete"), 1);
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial_match_three");
    // The dump has no spaces, and the brace right after true closes the dictionary. The search
    // therefore also proves that MATCH_THREE is the only entry: a second finished tutorial would
    // put a comma there and the text would not be found.
    EXPECT_NE(user->GetData().dump().find(R"("tutorialProgressDic":{"MATCH_THREE":true})"), std::string::npos)
        << user->GetData().dump();
    EXPECT_TRUE(user->DataChanged());
    // The countdown is checked only while the level is still being played. If the moves so far
    // have already ended it, there is no running clock to compare.
    if (gameManager->IsPlaying()) {
        const float running = timeManager->GetCurrentTime();
        StepSeconds(1);
        EXPECT_LT(timeManager->GetCurrentTime(), running);
    }
}

// The lesson's view opens together with the gift but keeps its guide hidden, which is why the
// guide can be fetched while the reward popup is still up. Pressing OK closes the popup, the three
// boosters arrive, and then the instruction shows.
TEST_F(TutorialTest, APlayerWithNoneOfTheBoosterIsGivenThreeThroughTheRewardPopupFirst) {
    OpenHud();
    ASSERT_EQ(user->GetBoosterTypeAmount(BoosterType::Refresh), 0);
    Start(3);
    auto* reward = OpenView<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr) << "the gift comes before the instruction";
    ASSERT_EQ(reward->Rewards().size(), 1u);
    EXPECT_EQ(reward->Rewards()[0].booster, static_cast<int>(BoosterType::Refresh));
    EXPECT_EQ(reward->Rewards()[0].amount, TutorialManager::TUTORIAL_REWARD_AMOUNT);
    TutorialGuide* guide = GuideOf(Define::UIName::TUTORIAL_BOOSTER_STRIKE);
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->IsShown()) << "no instruction while the gift is shown";
    Click(reward->_btnOk.get());
    // Gives the reward popup time to close and the gift time to be counted before the amount is
    // read.
    StepSeconds(2);
    EXPECT_FALSE(Shown(Define::UIName::REWARD_POPUP));
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Refresh), 3);
    EXPECT_TRUE(guide->IsShown());
    EXPECT_TRUE(Tutorials().IsTutorialPlaying());
}

// The player gets one Freeze, the stage that unlocks it and a refreshed menu before the level
// starts, so the button is ready when the lesson looks for it. Starting with one booster also
// makes the last check exact: one tap through the hole takes the amount from 1 to 0.
TEST_F(TutorialTest, APlayerWhoOwnsTheBoosterSeesTheInstructionAtOnceAndOnlyItsUseEndsIt) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    user->ModifyBoosterTypeAmount(BoosterType::Freeze, 1);
    user->SetStage(4);  // Freeze unlocks on level 4
    hud->RefreshView();
    Start(4);
    Step();
    EXPECT_FALSE(Shown(Define::UIName::REWARD_POPUP));
    TutorialGuide* guide = GuideOf(Define::UIName::TUTORIAL_BOOSTER_FREEZE);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->Hole().has_value()) << "the hole is over the Freeze button";
    const engine::Rect button =
        hud->freezeBooster->boosterButton->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(guide->Hole()->Contains(button.center()));

    // Raises the event by hand, without spending a booster, to show that the lesson compares the
    // kind: Refresh is reported while the lesson waits for Freeze.
    BoosterManager::OnUseBooster.Invoke(BoosterType::Refresh);  // another kind is ignored
    EXPECT_TRUE(Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));
    // The other boosters' buttons are under the mask: a tap there does nothing.
    Click(hud->refreshBooster->boosterButton.get());
    EXPECT_FALSE(Shown(Define::UIName::BUY_BOOSTER_POPUP));
    EXPECT_TRUE(Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));

    Click(hud->freezeBooster->boosterButton.get());
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::FREEZE_BOOSTER));
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial_booster_freeze");
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 0) << "the tap used the booster";
}

// The move is looked up once and dragged twice. It stays a legal move for the second drag because
// the first one left the board as it was, so the only thing that differs between the two is the
// closed lesson.
TEST_F(TutorialTest, ATouchOutsideTheHoleMovesNothingAndTheSameDragWorksOnceTheLessonIsClosed) {
    Start(12);  // the limited shelf's lesson: the hole is over the limited shelf only
    auto* grids = OpenView<TutorialGrids>(Define::UIName::TUTORIAL_GRIDS);
    ASSERT_NE(grids, nullptr);
    const std::optional<engine::Rect> hole = grids->guide->Hole();
    ASSERT_TRUE(hole.has_value());
    const auto move = MoveOutside(*hole);
    ASSERT_TRUE(move.has_value()) << "level 12 has a move away from its limited shelf";
    const std::string before = Board();
    DragSlot(move->fromUnit, move->fromSlot, move->toUnit, move->toSlot);
    EXPECT_EQ(Board(), before) << "the mask took the touch";
    // An unchanged board could also mean an item still held in the air. This shows that the drag
    // did not even begin.
    EXPECT_FALSE(dragManager->isDragging());

    Click(grids->_limitedGridButton.get());
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_GRIDS));
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::LIMITED_GRID));
    DragSlot(move->fromUnit, move->fromSlot, move->toUnit, move->toSlot);
    EXPECT_NE(Board(), before);
}

// The match lesson leaves the whole board open, unlike the shelf lessons. Slot 1 is the middle of
// the front slots 0 to 2, and its point must lie in the hole for each shelf that has a view and a
// grid type other than None.
TEST_F(TutorialTest, ATouchInsideTheHoleReachesTheBoard) {
    Start(1);
    TutorialGuide* guide = GuideOf(Define::UIName::TUTORIAL_MATCH_THREE);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->Hole().has_value());
    for (int unit = 0; unit < static_cast<int>(views.size()); ++unit)
        if (views[unit] && views[unit]->Data()->gridType != EGridType::None) {
            EXPECT_TRUE(guide->Hole()->Contains(FrontPoint(unit, 1))) << "unit " << unit;
        }
    // This rectangle lies off the board, so it rules out no slot and the search returns the first
    // legal move it meets.
    const auto move = MoveOutside(engine::Rect{-1, -1, 0, 0});
    ASSERT_TRUE(move.has_value());
    const std::string before = Board();
    DragSlot(move->fromUnit, move->fromSlot, move->toUnit, move->toSlot);
    EXPECT_NE(Board(), before);
}

// The move the first lesson shows is the board model's: one that completes three of a kind when
// there is one, else one that puts an item beside one of its kind, else any allowed move.
TEST(LessonMove, PrefersAMatchThenAPairThenAnyMoveTheBoardAllows) {
    // An empty move means that the board is expected to offer none. The finder works on the board
    // model alone, so this test needs no scene.
    struct Case {
        const char* name;
        const char* items;
        std::optional<LessonMove> move;
    };
    // Items are written as unit:slot0-slot1-slot2, with 0 for an empty slot. In the first row the
    // 1 in the middle of unit 5 goes to slot 2 of unit 0 and makes 1-1-1. In the second the 1 of
    // unit 0 goes beside the 1 of unit 5 and makes 1-1-2. In the third nothing pairs, so the item
    // of unit 0 goes to the first empty slot of the next shelf, slot 1 of unit 5.
    const Case cases[] = {
        {"a match", "0:1-1-0 5:2-1-2 10:2-0-0", LessonMove{5, 1, 0, 2}},
        {"no match: a pair", "0:0-1-2 5:1-0-2 10:0-1-2", LessonMove{0, 1, 5, 1}},
        {"neither: the first move", "0:1-0-0 5:2-0-0 10:3-0-0", LessonMove{0, 0, 5, 1}},
        {"no empty slot", "0:1-2-3 5:1-2-3 10:1-2-3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardModel board(boardtest::MakeLevel(boardtest::kTopRow, c.items));
        EXPECT_EQ(LessonMove::Find(board), c.move);
    }
}

// The first lesson's hand drags an item of the board to the slot the model's move names, its
// fingertip under the shelves, so that the hand never lies over the goods; after the player's move
// it shows the next one.
TEST_F(TutorialTest, TheFirstLessonsHandDragsAnItemToItsTargetWithoutCoveringTheGoods) {
    Start(1);
    auto* lesson = OpenView<TutorialMatchThreePopup>(Define::UIName::TUTORIAL_MATCH_THREE);
    ASSERT_NE(lesson, nullptr);
    TutorialGuide* guide = lesson->guide.get();
    // One frame passes before the drag points are read, so that the lesson has been updated at
    // least once.
    Step();
    const auto points = lesson->DragPoints();
    ASSERT_TRUE(points.has_value());
    const std::optional<LessonMove> move = lesson->Move();
    ASSERT_EQ(move, LessonMove::Find(Model()));
    EXPECT_TRUE(Model().CanPick(move->fromUnit, move->fromSlot));
    EXPECT_TRUE(Model().CanDrop(move->toUnit, move->toSlot));
    // The first point belongs to the slot the item leaves and the second to the slot it goes to.
    // Across the screen they line up with those slots to within one unit.
    EXPECT_NEAR((*points)[0].x, FrontPoint(move->fromUnit, move->fromSlot).x, 1);
    EXPECT_NEAR((*points)[1].x, FrontPoint(move->toUnit, move->toSlot).x, 1);
    // The y axis points up, so a fingertip under a shelf has a y smaller than the shelf's lower
    // edge.
    EXPECT_LT((*points)[0].y, TutorialTargets::ShelfAt(move->fromUnit)->yMin());
    EXPECT_LT((*points)[1].y, TutorialTargets::ShelfAt(move->toUnit)->yMin());

    // One whole demonstration, frame by frame: the hand presses under the item, ends under the
    // target slot, and never overlaps a shelf.
    auto* hand = guide->_hand.get();
    // Both flags latch: once a frame has found the hand within one unit of the start or the end,
    // later frames cannot clear them. The hand is in each place for only part of the
    // demonstration, so neither can be asked of a single frame.
    bool pressed = false, arrived = false;
    for (float t = 0; t < TutorialGuide::kDragSeconds; t += kFrame) {
        Step();
        // The hand can be hidden for part of the demonstration. Those frames say nothing about its
        // place and are left out.
        if (!hand->gameObject()->activeInHierarchy()) continue;
        const engine::Rect drawn = hand->WorldRect();
        const engine::Vector2 tip = TutorialGuide::DragPoseAt((*points)[0], (*points)[1], 0).point;
        pressed |= std::abs(hand->position().x - tip.x) < 1 && std::abs(hand->position().y - tip.y) < 1;
        arrived |= std::abs(hand->position().x - (*points)[1].x) < 1 &&
                   std::abs(hand->position().y - (*points)[1].y) < 1;
        for (int unit = 0; unit < static_cast<int>(views.size()); ++unit) {
            const auto shelf = TutorialTargets::ShelfAt(unit);
            // Units without a shelf on screen, or of type None, have no goods that the hand could
            // cover.
            if (!shelf || views[unit]->Data()->gridType == EGridType::None) continue;
            // Two rectangles overlap when their ranges cross on both axes. The comparisons are
            // strict, so touching edges do not count: a hand from x 200 to 240 beside a shelf from
            // 100 to 200 fails 200 < 200 and is no overlap.
            const bool overlaps = drawn.xMin() < shelf->xMax() && shelf->xMin() < drawn.xMax() &&
                                  drawn.yMin() < shelf->yMax() && shelf->yMin() < drawn.yMax();
            EXPECT_FALSE(overlaps) << "the hand over shelf " << unit << " at " << t << " s";
        }
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(arrived);

    // The player makes the shown move; the hand shows the next one, from a slot that holds an item.
    DragSlot(move->fromUnit, move->fromSlot, move->toUnit, move->toSlot);
    StepSeconds(0.3f);
    // The shown move may itself complete a match, which ends the lesson. Only when the lesson is
    // still open is there a next move to compare.
    if (Shown(Define::UIName::TUTORIAL_MATCH_THREE)) {
        ASSERT_TRUE(lesson->DragPoints().has_value());
        EXPECT_NE(lesson->Move(), move);
        EXPECT_TRUE(Model().CanPick(lesson->Move()->fromUnit, lesson->Move()->fromSlot));
    }
}

// Two pages and one button: the first press goes from page 0 to page 1, the second goes past the
// last page, takes the hole away and leaves the view open. From then on only a match can finish
// the lesson, so the solver plays the rest.
TEST_F(TutorialTest, TheExtraTimeButtonTurnsPagesAndOnlyTheFirstMatchEndsTheLesson) {
    Start(14);
    auto* grids = OpenView<TutorialGrids>(Define::UIName::TUTORIAL_GRIDS);
    ASSERT_NE(grids, nullptr);
    ASSERT_EQ(grids->_extraTimeGridSteps.size(), 2u);
    EXPECT_TRUE(grids->_extraTimeGridSteps[0]->activeSelf());
    // The one view holds the panels of several lessons. The panel of the locked shelf must stay
    // off while the extra-time lesson runs.
    EXPECT_FALSE(grids->_lockedGridTutorial->activeSelf());
    Click(grids->_extraTimeGridButton.get());
    EXPECT_FALSE(grids->_extraTimeGridSteps[0]->activeSelf());
    EXPECT_TRUE(grids->_extraTimeGridSteps[1]->activeSelf());
    Click(grids->_extraTimeGridButton.get());
    EXPECT_TRUE(Shown(Define::UIName::TUTORIAL_GRIDS)) << "the button never closes the extra-time lesson";
    EXPECT_FALSE(grids->guide->Hole().has_value()) << "past the last page the board is free";
    EXPECT_TRUE(Tutorials().IsTutorialPlaying());
    PlayUntil([this] { return !Shown(Define::UIName::TUTORIAL_GRIDS); });
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_GRIDS));
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::EXTRA_TIME_GRID));
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial-grids");
}

TEST_F(TutorialTest, TheRollersTurnHalfASecondAfterTheLessonOpensAndAgainAtItsButton) {
    // No item is dragged in this test, so every count comes from the lesson, which raises the
    // done-drag event itself to turn the rollers.
    int turns = 0;
    const auto token = DragManager::OnDoneDrag.Add([&turns] { ++turns; });
    Start(23);
    auto* grids = OpenView<TutorialGrids>(Define::UIName::TUTORIAL_GRIDS);
    ASSERT_NE(grids, nullptr);
    // The two waits enclose the half second: nothing at 0.4 s, one turn by 0.6 s. The button then
    // adds the second turn and closes the lesson.
    StepSeconds(0.4f);
    EXPECT_EQ(turns, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(turns, 1);
    Click(grids->_rollingDoorBoxButton.get());
    EXPECT_EQ(turns, 2);
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_GRIDS));
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::ROLLING_DOOR_BOX));
    // The event is static and the handler refers to a local counter, so it has to be taken off
    // before the counter goes out of scope.
    DragManager::OnDoneDrag.Remove(token);
}

// The two buttons have separate jobs: one turns the page, the other ends the lesson and is still
// hidden on the first page. After the closing frame the view is not kept in the cache, so the
// pointer to it must not be used any more.
TEST_F(TutorialTest, TheAdBreakLessonTurnsItsPagesAndEndsAtItsCloseButton) {
    Start(17);
    auto* ads = OpenView<TutorialAdsBreak>(Define::UIName::TUTORIAL_ADS_BREAK);
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(ads->tutorials.size(), 2u);
    EXPECT_TRUE(ads->tutorials[0]->activeSelf());
    EXPECT_FALSE(ads->btnTutorial->gameObject()->activeSelf());
    Click(ads->button.get());
    EXPECT_TRUE(ads->tutorials[1]->activeSelf());
    EXPECT_FALSE(ads->tutorials[0]->activeSelf());
    EXPECT_TRUE(Shown(Define::UIName::TUTORIAL_ADS_BREAK));
    Click(ads->btnTutorial.get());
    Step();
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_ADS_BREAK));
    EXPECT_EQ(uiManager->CachedCount(Define::UIName::TUTORIAL_ADS_BREAK), 0) << "closed for good";
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::ADS_BREAK_GRID));
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial-ads-break");
}

TEST_F(TutorialTest, AMatchOnLevelTwoOpensTheComboLessonOnceAndItsButtonEndsIt) {
    GameplayMenu* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    Start(2);
    EXPECT_TRUE(ShownTutorials().empty());
    // Starting the level opens nothing. The solver's moves go on until a match brings the lesson
    // up, and they stop there because its mask would take the next drag.
    PlayUntil([this] { return Shown(Define::UIName::TUTORIAL_COMBO); });
    auto* combo = OpenView<TutorialComboPopup>(Define::UIName::TUTORIAL_COMBO);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Tutorials().IsTutorialPlaying());
    ASSERT_TRUE(combo->guide->Hole().has_value());
    const engine::Rect bar = hud->gameplayCombo->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(combo->guide->Hole()->Contains(bar.center()));
    Click(combo->button.get());
    Step();
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_COMBO));
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::COMBO_BAR));
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial_combo");
    // Later matches on level 2 open nothing.
    PlayUntil([this] { return Shown(Define::UIName::TUTORIAL_COMBO); });
    // The second round of moves would have stopped at a reopened lesson and left it on screen,
    // where this check would find it. Without one, the whole remaining solution is played.
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_COMBO));
}

// The step that follows star adder is reveal, since box adder lies between them but is still
// locked. Two steps are shown, so two completions are sent. The two locked ones keep their flags
// unset, and that is what makes the lesson available again at stage 20.
TEST_F(TutorialTest, TheLevelBoosterLessonShowsOnlyTheUnlockedStepsGivesThreeOfEachAndSavesThem) {
    user->SetStage(14);  // star adder (10) and reveal (14) unlocked; box adder and key (20) not
    ASSERT_TRUE(Tutorials().CanShowTutorialBooster());
    uiManager->Open(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
    auto* lesson = OpenView<TutorialLevelBooster>(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
    ASSERT_NE(lesson, nullptr);
    Step(2);
    EXPECT_TRUE(lesson->_goStarAddedPanel->activeSelf());
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::STAR_ADDER_BOOSTER)) << "saved as soon as it shows";
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::StarAdder), 3);
    // This lesson does not hold the playing flag, unlike the ones that open with a level.
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    Click(lesson->_btnNextStep.get());
    EXPECT_TRUE(lesson->_goRevealPanel->activeSelf());
    EXPECT_FALSE(lesson->_goStarAddedPanel->activeSelf());
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Reveal), 3);
    Click(lesson->_btnNextStep.get());
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_LEVEL_BOOSTER));
    EXPECT_EQ(Sent("tutorial_complete"), 2);
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::BOX_ADDER_BOOSTER));
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::KEY_BOOSTER));
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::BoxAdder), 0);
    EXPECT_FALSE(Tutorials().CanShowTutorialBooster()) << "nothing more until box adder and key unlock";
    user->SetStage(20);
    EXPECT_TRUE(Tutorials().CanShowTutorialBooster());
}

// The seasonal event, running, with its lesson not yet done.
struct ReadySeasonalEvent : IChristmasEventManager {
    void Init() override {}
    bool IsReadyShowTutorial() const override {
        // Reads the flag afresh at each call, so the event stops asking for its lesson as soon as
        // the lesson is done. A fixed true would make it ask again when the popup comes back.
        return !UserData::I()->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT);
    }
};

// A lesson over the next-stage popup opens on a clear screen: the popup steps aside while the
// level-start booster lesson and then the seasonal one run, their tray and pages show what is
// locked as locked, and the popup comes back when the last one closes.
TEST_F(TutorialTest, TheNextStageLessonsRunOnAClearScreenAndThePopupComesBackAfter) {
    // The locks name their level through the shipped texts.
    const auto texts = texttest::UseShippedTexts();
    // The port is given the address of this local, so it has to be unwired before the test
    // returns.
    ReadySeasonalEvent seasonal;
    WirePort<IChristmasEventManager>(&seasonal);
    user->SetStage(14);  // star adder (10) and reveal (14) unlocked; box adder and key (20) not
    Start(13);
    auto* next = uiManager->Open<NextStagePopup>(Define::UIName::NEXT_STAGE_POPUP);
    ASSERT_NE(next, nullptr);
    Step(2);
    auto* lesson = OpenView<TutorialLevelBooster>(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
    ASSERT_NE(lesson, nullptr);
    EXPECT_TRUE(next->IsSteppedAside());
    EXPECT_FALSE(next->content->gameObject()->activeInHierarchy()) << "its boxes are not under the lesson";
    ASSERT_TRUE(lesson->_tray->activeInHierarchy());
    const bool locked[] = {false, true, false, true};  // star adder, box adder, reveal, key
    // The tray shows the four boosters in the order of the array above. Box adder and key both
    // unlock at level 20, so the two visible locks carry the same text.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lesson->_trayLocks[i]->activeSelf(), locked[i]) << i;
        if (locked[i]) {
            EXPECT_EQ(lesson->_trayLockTexts[i]->text(), "Lv.20");
        }
    }
    // Two presses for the two unlocked steps: the first goes from star adder to reveal, the second
    // closes the lesson.
    Click(lesson->_btnNextStep.get());
    Click(lesson->_btnNextStep.get());
    Step(2);
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_LEVEL_BOOSTER));
    auto* pages = OpenView<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
    ASSERT_NE(pages, nullptr) << "the seasonal lesson follows";
    Step();
    EXPECT_TRUE(next->IsSteppedAside()) << "one ribbon only";
    EXPECT_FLOAT_EQ(pages->_group->alpha(), 1);
    // Its pages one by one; the last one's button ends the lesson (and destroys the view).
    std::vector<engine::Button*> buttons;
    // The pointers are copied first because the last press destroys the view together with its
    // list of buttons, and a loop over that list would go on reading it. The loop below also asks
    // whether the view is still shown before each press.
    for (const auto& button : pages->_nextStepButtons) buttons.push_back(button.get());
    for (engine::Button* button : buttons)
        if (Shown(Define::UIName::TUTORIAL_CHRISTMAS_EVENT)) Click(button);
    Step(2);
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_CHRISTMAS_EVENT));
    EXPECT_FALSE(next->IsSteppedAside());
    EXPECT_TRUE(next->content->gameObject()->activeInHierarchy()) << "the popup is back for Continue";
    // Must come before the end of the scope, or the port would keep pointing at a destroyed
    // object.
    UnwirePort<IChristmasEventManager>(&seasonal);
}

// A lesson waits for a clear screen: while a popup that does not step aside (a reward popup) is
// still on screen, its tray and first step stay hidden; once that popup has gone, they show.
TEST_F(TutorialTest, TheLevelBoosterLessonWaitsUntilThePopupUnderItHasGone) {
    // The reward popup is opened first, so it is already on screen when the lesson opens. A full
    // second passes to show that the lesson waits for the popup to go and not for a delay to run
    // out.
    user->SetStage(14);
    auto* reward = uiManager->Open<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    uiManager->Open(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
    auto* lesson = OpenView<TutorialLevelBooster>(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
    ASSERT_NE(lesson, nullptr);
    StepSeconds(1);
    EXPECT_FALSE(lesson->_tray->activeInHierarchy());
    EXPECT_FALSE(lesson->_goStarAddedPanel->activeSelf());
    // The flag is saved when a step shows, so an early flag would mean that the player loses a
    // step that was never seen.
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::STAR_ADDER_BOOSTER)) << "no step shown yet";
    uiManager->Close(reward);
    Step(2);
    EXPECT_TRUE(lesson->_tray->activeInHierarchy());
    EXPECT_TRUE(lesson->_goStarAddedPanel->activeSelf());
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::STAR_ADDER_BOOSTER));
}

TEST_F(TutorialTest, CanShowTutorialBoosterFollowsTheUnlockStagesAndTheDoneFlags) {
    struct Case {
        int stage;
        std::vector<TutorialType> done;
        bool expected;
    };
    // Star adder unlocks at 10 and reveal at 14. Stage 10 with star adder done therefore has
    // nothing to show, while the same flag at stage 14 still leaves reveal. At stage 30 all four
    // are unlocked, and only the done flags say no.
    const Case cases[] = {
        {9, {}, false},
        {10, {}, true},
        {10, {TutorialType::STAR_ADDER_BOOSTER}, false},
        {14, {TutorialType::STAR_ADDER_BOOSTER}, true},
        {30,
         {TutorialType::STAR_ADDER_BOOSTER, TutorialType::BOX_ADDER_BOOSTER, TutorialType::REVEAL_BOOSTER,
          TutorialType::KEY_BOOSTER},
         false},
    };
    for (const Case& c : cases) {
        // Loads a bare profile so that the flags of the previous case are gone. It has to come
        // before the stage and flags are set, or it would wipe them.
        user->SetData(R"({"displayName":"Tester"})");
        user->SetStage(c.stage);
        for (TutorialType type : c.done) user->ModifTutorialProgress(type, true);
        EXPECT_EQ(Tutorials().CanShowTutorialBooster(), c.expected) << "stage " << c.stage;
    }
}

TEST_F(TutorialTest, AStuckPlayingFlagIsClearedWhenNoTutorialOpensSoTheLevelDoesNotWait) {
    // A tutorial view that closed without ending its tutorial leaves the flag set.
    Tutorials().StartTutorial();
    ASSERT_TRUE(Tutorials().IsTutorialPlaying());
    Start(5);
    EXPECT_FALSE(Tutorials().IsTutorialPlaying()) << "a level without a tutorial clears it";

    // With its lesson marked as done, level 1 behaves like a level that has none. This is the
    // second way in which a start can open nothing, and it has to clear the flag as well.
    user->ModifTutorialProgress(TutorialType::MATCH_THREE, true);
    Tutorials().StartTutorial();
    Start(1);
    EXPECT_TRUE(ShownTutorials().empty());
    EXPECT_FALSE(Tutorials().IsTutorialPlaying()) << "so does a level whose tutorial is done";
    const float time = timeManager->GetCurrentTime();
    StepSeconds(1);
    EXPECT_LT(timeManager->GetCurrentTime(), time) << "and the countdown runs";
}

TEST_F(TutorialTest, TheTutorialAndFreezeShareOnePauseFlag) {
    user->ModifyBoosterTypeAmount(BoosterType::Freeze, 1);
    Start(4);
    // At this point the lesson alone holds the pause; the booster has not been used yet.
    ASSERT_TRUE(timeManager->IsPaused());
    // The use ends the lesson (which clears the flag) before Freeze sets it for its 15 s.
    boosterManager->ActiveBooster(BoosterType::Freeze, false);
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_BOOSTER_FREEZE));
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    EXPECT_TRUE(timeManager->IsPaused()) << "the freeze holds the countdown";
    // The extra half second carries the clock past the end of the freeze. The lesson gave up its
    // hold before the freeze began, so nothing else keeps the countdown paused.
    StepSeconds(GameData::FREEZE_BOOSTER_TIME + 0.5f);
    EXPECT_FALSE(timeManager->IsPaused());
}

TEST_F(TutorialTest, TheIdleHintsWaitWhileATutorialViewIsEnabled) {
    // Sets the hook that the fixture's destructor clears. It asks whether a tutorial view is
    // active at the moment of the call, so the answer changes with the view and needs no further
    // setup.
    HintController::IsTutorialShown = [] { return BaseTutorialPopup::IsActive(); };
    EXPECT_FALSE(HintController::IsTutorialShown());
    Start(1);
    EXPECT_TRUE(HintController::IsTutorialShown());
    uiManager->Close(std::string(Define::UIName::TUTORIAL_MATCH_THREE));
    EXPECT_FALSE(HintController::IsTutorialShown());
    // The count is static and shared by the tutorial views. It has to return to zero when the view
    // closes, or a view that is gone would still seem active.
    EXPECT_EQ(BaseTutorialPopup::activeAmount, 0);
}

// With nothing to claim, the call has to leave no trace: no playing flag that would hold a level,
// no start event, and no done flag, so that the tutorial can still run later.
TEST_F(TutorialTest, TheCollectionTutorialStartsNothingWhileNoCollectionItemCanBeClaimed) {
    Tutorials().TutorialCollection();
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    EXPECT_EQ(Sent("tutorial_begin"), 0);
    EXPECT_TRUE(Tutorials().IsNotDoneTutorial(TutorialType::COLLECTION));
}

TEST_F(TutorialTest, TheSeasonalPagesEndTheirTutorialOnlyAtTheLastPagesNextStep) {
    auto* pages = uiManager->Open<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
    ASSERT_NE(pages, nullptr);
    pages->Init(true);  // from the next-stage popup: the first page
    Step();             // the pages show on the next frame, the screen being clear
    ASSERT_EQ(pages->_tutorials.size(), 3u);
    EXPECT_TRUE(pages->_tutorials[0]->activeSelf());
    EXPECT_TRUE(Tutorials().IsTutorialPlaying());
    Click(pages->_christmasButton.get());  // the event button only turns the page
    EXPECT_TRUE(pages->_tutorials[1]->activeSelf());
    EXPECT_FALSE(pages->_tutorials[0]->activeSelf());
    // The buttons are numbered like the pages: button 1 leads from the second page to the third,
    // and button 2, on the last page, ends the tutorial. The done flag is read between the two
    // presses to show that turning pages does not set it.
    Click(pages->_nextStepButtons[1].get());
    EXPECT_TRUE(pages->_tutorials[2]->activeSelf());
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT));
    Click(pages->_nextStepButtons[2].get());
    Step();
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_CHRISTMAS_EVENT));
    EXPECT_EQ(uiManager->CachedCount(Define::UIName::TUTORIAL_CHRISTMAS_EVENT), 0) << "closed for good";
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT));
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
    EXPECT_EQ(Tutorials().LastLogEventName(), "tutorial-christmas-event");
}

TEST_F(TutorialTest, TheSeasonalPagesHomeButtonGoesHomeWithoutEndingTheTutorial) {
    // A level without a tutorial, so the playing flag seen later comes from the seasonal pages
    // alone.
    Start(5);
    uiManager->Open(Define::UIName::NEXT_STAGE_POPUP);
    auto* pages = uiManager->Open<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
    ASSERT_NE(pages, nullptr);
    pages->Init(false);  // from the home screen: the second page
    Step();              // the next-stage popup steps aside and the pages show
    EXPECT_TRUE(pages->_tutorials[1]->activeSelf());
    Click(pages->_homeButton.get());
    // Time for the way home, which closes the pages and also the next-stage popup that had stepped
    // aside for them.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(Define::UIName::TUTORIAL_CHRISTMAS_EVENT));
    EXPECT_FALSE(Shown(Define::UIName::NEXT_STAGE_POPUP));
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Idle);
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT))
        << "it shows again at its next turn";
    EXPECT_TRUE(Tutorials().IsTutorialPlaying()) << "as the game has it; the next level start clears it";
    // The flag was left set by going home in the middle of the lesson. Starting a level that opens
    // no tutorial clears it, so the countdown is not held by a lesson that is no longer there.
    Start(6);
    EXPECT_FALSE(Tutorials().IsTutorialPlaying());
}

}  // namespace
