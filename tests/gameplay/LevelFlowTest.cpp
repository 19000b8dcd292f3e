// The level flow: the start of a level in its order, the win and the loss with their effects and
// analytics, the retry, the pool of levels past stage 300, the time-up, and the board's clean-up.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GameData.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/LosePopup.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

// Three shelves in the middle row; two drags win it: unit 2 slot 0 to unit 7 slot 0, then unit 12
// slot 1 to unit 2 slot 0.
constexpr const char* kMiddleRow = "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0";
// Each entry is a unit and the items in its three slots, 0 being empty. Moving item 1 from unit 2
// fills unit 7 to 1-1-1 and leaves unit 2 as 0-2-2; the 2 from unit 12 then completes 2-2-2 there.
constexpr const char* kTwoMoves = "2:1-2-2 7:0-1-1 12:0-2-0";

// The three levels share one board and differ only in their time, 70, 30 and 45 seconds, so a test
// picks its level by the clock it needs.
class LevelFlowTest : public flowtest::LevelScene {
protected:
    LevelFlowTest() {
        UseLevels({Row(1, 70, kMiddleRow, kTwoMoves), Row(2, 30, kMiddleRow, kTwoMoves),
                   Row(3, 45, kMiddleRow, kTwoMoves)});
        SkipLessons();
    }
    // Expects a freshly started level with the board above. The 0.3 s after each drag lets the
    // match play out, yet is short enough for the second match to count as a combo.
    void WinByDrags() {
        DragSlot(2, 0, 7, 0);
        StepSeconds(0.3f);
        DragSlot(12, 1, 2, 0);
        StepSeconds(0.3f);
    }
};

// The line of the lose popup that says why the level was lost.
std::string LoseReasonShown() {
    molvane::BaseUIView* view = nullptr;
    // Fills view only for a popup that is shown. With no lose popup, or a view of another type,
    // the result is empty and the caller's comparison fails instead of crashing.
    if (!molvane::UIManager::I()->IsSpecificViewShown(Define::UIName::LOSE_POPUP, view)) return "";
    auto* popup = dynamic_cast<LosePopup*>(view);
    return popup ? popup->outOfSpaceObject->GetComponent<engine::Text>()->text()
                 : "";  // "<KEY>" untranslated
}

// Listeners on five sources write into one list, so their order relative to each other is checked.
// The view counts show where the board is built: 0 at the HUD event and 15 when the state changes
// to playing.
TEST_F(LevelFlowTest, StartLevelRunsItsStepsInOrder) {
    user->AddCoin(120, "test");
    std::vector<std::string> steps;
    const auto timer =
        TimeManager::OnTimeChanged.Add([&](float t) { steps.push_back("timer " + std::to_string(int(t))); });
    const auto hud = EventManager::StartListening(EventName::GamePlayMenuUIChanged, [&](BaseEventData* data) {
        auto* menu = static_cast<EventData::GameplayMenuUIData*>(data);
        steps.push_back(std::string("hud ") + (menu->isShow ? "show" : "hide") + (menu->top ? " top" : "") +
                        (menu->bot ? " bot" : "") +
                        " views=" + std::to_string(GridUnitManager::I()->CurrentGridUnitViews.size()));
    });
    const auto points =
        PointManager::OnPointChanged.Add([&](int32_t p) { steps.push_back("points " + std::to_string(p)); });
    const auto combo = ComboManager::OnCurComboChanged.Add(
        [&](int32_t c, float) { steps.push_back("combo " + std::to_string(c)); });
    const auto state = gameManager->CurGameState.OnValueChanged.Add([&](const EGameState& s) {
        steps.push_back("state " + std::to_string(int(s)) +
                        " views=" + std::to_string(GridUnitManager::I()->CurrentGridUnitViews.size()));
    });
    // Drops whatever was sent during the set-up, so the count of one event below covers the start
    // alone.
    fakes.analytics.events.clear();
    Start(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"timer 70", "hud show top bot views=0", "points 0", "combo 0",
                                               "state 0 views=15"}));
    ASSERT_EQ(fakes.analytics.events.size(), 1u);
    EXPECT_EQ(fakes.analytics.events[0].name, "level_start");
    EXPECT_EQ(fakes.analytics.events[0].params.dump(), R"({"level":"1","current_gold":"120"})");
    EXPECT_EQ(fakes.meta.calls, (std::vector<std::string>{"collection reset"}));
    EXPECT_EQ(levelManager->RetryLeft(), 1);
    // The shelves stand at their board positions (on the board, which is fitted to its area).
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(views[static_cast<size_t>(i)], nullptr) << i;
        EXPECT_EQ(views[static_cast<size_t>(i)]->transform()->localPosition(),
                  GameData::GridPositionData.at(i))
            << i;
    }
    // The listeners hold references to the local steps, so they are removed before it goes out of
    // scope; a later event would otherwise write into a dead vector.
    TimeManager::OnTimeChanged.Remove(timer);
    EventManager::StopListening(EventName::GamePlayMenuUIChanged, hud);
    PointManager::OnPointChanged.Remove(points);
    ComboManager::OnCurComboChanged.Remove(combo);
    gameManager->CurGameState.OnValueChanged.Remove(state);
}

TEST_F(LevelFlowTest, AWinSpendsTheBoostersFillsTheChestRaisesTheStageAndCommitsTheLevel) {
    // One StarAdder and three ExtraTime: the win spends one of each, which leaves 0 and 2 and so
    // covers both a kind that runs out and one that stays chosen.
    user->ModifyBoosterTypeAmount(BoosterType::StarAdder, 1);
    user->ModifyBoosterTypeAmount(BoosterType::ExtraTime, 3);
    boosterManager->SelectLevelBooster(BoosterType::StarAdder);
    boosterManager->SelectLevelBooster(BoosterType::ExtraTime);
    fakes.meta.raceRunning = true;
    // Taken inside the listener because frames go on running after the win; read later, it would
    // no longer match the reported time. It stays -1 if no win comes.
    float wonAt = -1;
    const auto t = gameManager->CurGameState.OnValueChanged.Add([&](const EGameState& s) {
        if (s == EGameState::Win) wonAt = engine::Time::realtimeSinceStartup();
    });
    Start(1);
    // Lets time pass before the moves, so the time played is clearly above zero and a wrong
    // starting point would show.
    app.RunFor(2.0f, kFrame);
    WinByDrags();
    gameManager->CurGameState.OnValueChanged.Remove(t);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
    EXPECT_EQ(user->Stage(), 2);
    EXPECT_EQ(user->WinChestProgress(), 1);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::StarAdder), 0);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::ExtraTime), 2);
    EXPECT_EQ(boosterManager->LevelStartBooster, (std::vector<BoosterType>{BoosterType::ExtraTime}))
        << "a spent-out kind is un-chosen, the others stay for the next level";
    EXPECT_EQ(fakes.meta.calls, (std::vector<std::string>{"collection reset", "collect 1+1", "collect 2+1",
                                                          "collection commit", "race=1"}))
        << "each matched item counts for the level, committed by the win";
    const auto complete = fakes.analytics.Named("level_complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0]["level"], "1");
    EXPECT_NEAR(std::stof(complete[0]["time_played"].get<std::string>()), wonAt, 0.001f)
        << "real seconds since the start, before the first win";
    EXPECT_EQ(levelManager->TimeStart, wonAt);
    EXPECT_EQ(PointManager::I()->GetCurrentPoint(), 3) << "combo 1, then combo 2 within the cooldown";
    EXPECT_FALSE(timeManager->IsRunning());
    EXPECT_EQ(BoardChildren(), 0) << "the board is cleared at the end of the frame";
    EXPECT_TRUE(Shown(Define::UIName::FIREWORK_POPUP)) << "the win sequence opens with the fireworks";
    app.RunFor(FireworkPopup::kSeconds + 0.1f, kFrame);
    EXPECT_TRUE(Shown(Define::UIName::WIN_SPECIAL_POPUP)) << "the win sequence ends in the win popup";
}

// Three losses in a row report failcount 1, 2 and 3. The win on level 1 then clears the count, so
// the first loss on level 2 reports 1 again.
TEST_F(LevelFlowTest, EachLossCountsSinceTheLastWinAndEndsInTheLosePopupWithAWayOn) {
    fakes.meta.raceRunning = true;
    fakes.meta.raceScore = 3;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        Start(1);
        gameManager->Lose();
        // The board's children leave at the end of the frame, so one frame has to pass before they
        // are counted.
        Step();
        ASSERT_TRUE(Shown(Define::UIName::LOSE_POPUP)) << attempt;
        EXPECT_EQ(LoseReasonShown(), "<STRING_OUT_OF_SPACE>") << "no move is left";
        EXPECT_EQ(BoardChildren(), 0);
        EXPECT_EQ(fakes.analytics.Named("level_fail").back().dump(),
                  R"({"level":"1","failcount":")" + std::to_string(attempt) + R"("})");
        // Closed after each attempt, so the next check cannot be met by the popup of the previous
        // loss.
        uiManager->Close(Define::UIName::LOSE_POPUP);
        Step();
    }
    EXPECT_EQ(fakes.meta.raceScore, 0);
    Start(1);
    WinByDrags();
    Start(2);
    gameManager->Lose();
    EXPECT_EQ(fakes.analytics.Named("level_fail").back().dump(), R"({"level":"2","failcount":"1"})");
    EXPECT_EQ(user->Stage(), 2) << "a loss never moves the stage";
}

// Starts with two Reveal boosters, a race score of 2 and one drag already made, so the spending,
// the race reset and the restored board can all be seen.
TEST_F(LevelFlowTest, TheLosePopupsRetryReplaysTheLevelFromItsStart) {
    user->ModifyBoosterTypeAmount(BoosterType::Reveal, 2);
    boosterManager->SelectLevelBooster(BoosterType::Reveal);
    fakes.meta.raceRunning = true;
    fakes.meta.raceScore = 2;
    int retries = 0;
    const auto t = LevelManager::OnRetry.Add([&] { ++retries; });
    Start(1);
    DragSlot(2, 0, 7, 0);
    gameManager->Lose();
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Reveal), 1) << "a loss spends the level-start boosters";
    Step();
    auto* popup = OpenView<LosePopup>(Define::UIName::LOSE_POPUP);
    ASSERT_NE(popup, nullptr);
    // Forgets the calls of the first start and the loss; the list below then holds those of the
    // retry alone.
    fakes.meta.calls.clear();
    Click(popup->retryButton.get());
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
    EXPECT_FALSE(Shown(Define::UIName::LOSE_POPUP));
    EXPECT_EQ(fakes.meta.calls, (std::vector<std::string>{"race reset", "collection reset"}));
    // One from Start and one from the retry. A retry after a loss reports a new start, unlike a
    // restart while playing.
    EXPECT_EQ(fakes.analytics.Named("level_start").size(), 2u);
    // The retry has built a new board, so the views taken at the first start are replaced before
    // the board is read.
    TakeViews();
    EXPECT_EQ(Board(), "2:1-2-2 7:0-1-1 12:0-2-0") << "the level starts afresh";
    EXPECT_EQ(timeManager->GetCurrentTime(), 70);
    EXPECT_EQ(PointManager::I()->GetCurrentPoint(), 0);
    LevelManager::OnRetry.Remove(t);
}

// The game is still in the playing state when the retry comes, so the count of level_start stays
// at the one sent by Start.
TEST_F(LevelFlowTest, ARestartWhilePlayingSendsNoStartButEmptiesTheCollectionBuffer) {
    Start(1);
    DragSlot(2, 0, 7, 0);
    // Done after the drag, which completes a match and so adds a "collect" call of its own.
    fakes.meta.calls.clear();
    levelManager->RetryLevel();  // the in-level settings' retry
    EXPECT_EQ(fakes.meta.calls, (std::vector<std::string>{"collection reset"}));
    EXPECT_EQ(fakes.analytics.Named("level_start").size(), 1u);
}

// The effect is switched on by hand after the start. The loss has to turn it off and also spend
// the chosen booster, taking 3 down to 2.
TEST_F(LevelFlowTest, ALossEndsTheStarAdder) {
    user->ModifyBoosterTypeAmount(BoosterType::StarAdder, 3);
    boosterManager->SelectLevelBooster(BoosterType::StarAdder);
    Start(1);
    boosterManager->SetIsUsingStarAdder(true);
    gameManager->Lose();
    EXPECT_FALSE(boosterManager->IsUsingStarAdder());
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::StarAdder), 2);
}

// A replaced board is removed only when the frame ends, so the count is taken after a Step: 15
// children, not the 45 that three builds would leave.
TEST_F(LevelFlowTest, BuildingTwiceInAFrameLeavesOneBoardOnceTheFrameEnds) {
    Start(1);
    gameManager->StartLevel(1);
    gameManager->StartLevel(1);
    Step();
    EXPECT_EQ(BoardChildren(), 15);
    EXPECT_EQ(GridUnitManager::I()->CurrentGridUnitViews.size(), 15u);
}

// The 30 s run out within 31 s and the popup opens while the level still counts as playing. The
// revive uses up the only retry and sets the clock to the added time. After 61 s more no retry is
// left, so the lose popup comes without a second offer.
TEST_F(LevelFlowTest, TimeUpOffersTheReviveOnceThenLosesAtOnce) {
    Start(2);  // 30 s
    app.RunFor(31, kFrame);
    auto* timeUp = OpenView<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(timeUp, nullptr);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing) << "the board waits under the offer";
    Click(timeUp->adsButton.get());
    EXPECT_EQ(levelManager->RetryLeft(), 0);
    EXPECT_EQ(timeManager->GetCurrentTime(), Define::ADDED_RETRY_LEVEL_TIME);
    app.RunFor(61, kFrame);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Lose);
    EXPECT_FALSE(Shown(Define::UIName::TIME_UP_POPUP));
    EXPECT_TRUE(Shown(Define::UIName::LOSE_POPUP));
    EXPECT_EQ(LoseReasonShown(), "<STRING_TIME_UP>");
}

// The give-up button has to appear before it can be clicked, hence the wait of the full delay plus
// 0.1 s. The loss is reported once and gives the time as its reason.
TEST_F(LevelFlowTest, GivingUpAtTheTimeUpLosesTheLevel) {
    Start(2);
    app.RunFor(31, kFrame);
    auto* timeUp = OpenView<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(timeUp, nullptr);
    app.RunFor(TimeUpPopup::kGiveUpDelay + 0.1f, kFrame);  // the give-up button shows after 1.5 s
    Click(timeUp->giveUpButton.get());
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Lose);
    EXPECT_TRUE(Shown(Define::UIName::LOSE_POPUP));
    EXPECT_EQ(LoseReasonShown(), "<STRING_TIME_UP>");
    EXPECT_EQ(fakes.analytics.Named("level_fail").size(), 1u);
}

// The 100 s are more than the level's 70, so a countdown on real time would have ended. At time
// scale 0 the clock keeps its starting value exactly.
TEST_F(LevelFlowTest, TheCountdownFreezesWithGameTime) {
    Start(1);
    engine::Time::SetTimeScale(0);
    app.RunFor(100, kFrame);
    EXPECT_EQ(timeManager->GetCurrentTime(), 70);
    EXPECT_FALSE(Shown(Define::UIName::TIME_UP_POPUP));
}

// The table holds levels 1 to 3 only. Level 9 stays the current level while the data played comes
// from one of those rows, and the log names the level without a row once.
TEST_F(LevelFlowTest, ALevelWithoutARowPlaysAnotherRowAndSaysSo) {
    // Created before Start so that it catches the message written during the start.
    engine::LogCapture log;
    Start(9);
    EXPECT_EQ(levelManager->CurrentLevel(), 9);
    EXPECT_GE(levelManager->CurLevelData().level, 1);
    EXPECT_LE(levelManager->CurLevelData().level, 3);
    EXPECT_EQ(log.Count("No level 9 in the table"), 1);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
}

class LevelPoolTest : public flowtest::LevelScene {
protected:
    LevelPoolTest() {
        std::vector<std::string> rows;
        for (int level = 1; level <= 310; ++level) rows.push_back(Row(level, 60, kMiddleRow, kTwoMoves));
        UseLevels(rows);
    }
};

// The loop looks at 20 draws, the one made by Start and those of 19 retries; the last retry's draw
// is not read. With 201 rows to choose from, the set holds more than one row unless the draw is
// kept between starts.
TEST_F(LevelPoolTest, PastStage300ALevelIsDrawnFrom100To300ForEveryStart) {
    user->SetStage(305);
    std::set<int> played;
    Start(305);
    for (int retry = 0; retry < 20; ++retry) {
        // Only the row changes between starts: the current level, like the level sent to
        // analytics, remains 305.
        EXPECT_EQ(levelManager->CurrentLevel(), 305);
        const int row = levelManager->CurLevelData().level;
        EXPECT_GE(row, 100);
        EXPECT_LE(row, 300);
        played.insert(row);
        levelManager->RetryLevel();
    }
    EXPECT_GT(played.size(), 1u) << "every start draws anew";
    EXPECT_EQ(fakes.analytics.Named("level_start")[0]["level"], "305");
}

// Checks the edge: stage 300 still plays its own row, and the drawing begins above it.
TEST_F(LevelPoolTest, UpToStage300TheStageIsPlayedAsIs) {
    user->SetStage(300);
    Start(300);
    EXPECT_EQ(levelManager->CurLevelData().level, 300);
}

}  // namespace
