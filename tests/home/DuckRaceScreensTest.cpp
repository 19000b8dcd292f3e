// The duck race's views: the home button that opens and starts a race, the race screen with its
// lanes, countdown and prize chests, and the reward popup of the player's place.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "home/HomeMenu.h"
#include "meta/events/DuckRaceEventButton.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/events/DuckRaceEventMenu.h"
#include "meta/events/DuckRaceLaneView.h"
#include "meta/events/DuckRaceRewardPopup.h"
#include "tests/gameplay/LevelFlowFakes.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/meta/DuckRaceTestSupport.h"

namespace {

// Drives the duck race's three views against the real race manager and profile, with a fake clock,
// fixed dice and fake analytics. A test loads a saved race with Race(), moves the time with At(),
// and then opens the race screen or refreshes the home button. Those views ask the manager for the
// race's state, so a race that is over by points or by time is settled when they open or refresh,
// not when the data is loaded. Popups, payouts and events are then read back from the UI, the
// profile and the analytics fake.
constexpr int64_t kHour = 3600;
const engine::DateTime kStartTime(2026, 3, 2, 8, 14, 30);

class DuckRaceScreensTest : public screentest::ScreenScene {
protected:
    DuckRaceScreensTest() {
        // The fake clock goes in before the manager is created and initialised, so no race time is
        // taken from the real one.
        engine::DeviceClock::Set(clock);
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        race = main->AddComponent<DuckRaceEventManager>();  // the shipped tables
        race->Init();
        race->SetDice(&dice);
        WirePort<IFirebaseManager>(&analytics);
        // The lowest stage at which the race is unlocked; at 14 the button only shows its notice.
        user->SetStage(15);
        user->SetDisplayName("Tester");
        // A player who answered the rating prompt: the home screen's start-up chain offers nothing.
        user->SetRateShowRemain(0);
        Step();
        // Where the home screen will hold it: on the home screen itself.
        home = ui->Open<HomeMenu>(Define::UIName::HOME_MENU);
        // A child of the home screen, so it disappears with it and refreshes when home is shown
        // again.
        button = DuckRaceEventButton::Build(home->transform(), {0, 1}, {160, -820});
        Step();
    }
    ~DuckRaceScreensTest() override {
        // Runs before the analytics member is destroyed, so the port doesn't keep a pointer to it.
        UnwirePort<IFirebaseManager>(&analytics);
        engine::DeviceClock::Reset();
    }

    void At(int64_t secondsAfterStart) {
        // Only sets the clock. A view shows the new time after its next refresh or frame.
        clock->SetUtcNow(kStartTime.AddSeconds(static_cast<double>(secondsAfterStart)));
    }
    static int64_t Start() { return kStartTime.ToUnixSeconds(); }
    // A running race that began at the start time, the player at `score` and the shipped bots
    // "1", "5", "2", "8" in their lanes with these points (5 points: finished at `finishes`).
    void Race(int score, std::vector<int> bots, int64_t finishes = 600) {
        // The bots take these ids in order, so a test may pass four scores at most.
        const char* ids[] = {"1", "5", "2", "8"};
        nlohmann::json lanes = nlohmann::json::array();
        // Bots at 5 points finish one second apart in lane order: {5, 5, 5, 0} gives 600, 601 and
        // 602 seconds after the start. A player at 5 finishes at 700, behind them. A finish time
        // of 0 stands for a duck still swimming.
        for (size_t i = 0; i < bots.size(); ++i)
            lanes.push_back(
                {{"botId", ids[i]},
                 {"curBotScore", bots[i]},
                 {"raceFinishTime", bots[i] == 5 ? Start() + finishes + static_cast<int64_t>(i) : 0}});
        // Replaces the whole saved race. The state is set to running even when the points already
        // end the race; the manager makes that change later, when a view asks.
        race->SetData(nlohmann::json{
            {"curScore", score},
            {"curRaceStartTime", Start()},
            {"raceFinishTime", score == 5 ? Start() + finishes + 100 : 0},
            {"bots", lanes},
            {"state", 1}}.dump());
    }
    DuckRaceEventMenu* OpenRace() {
        auto* menu = ui->Open<DuckRaceEventMenu>(Define::UIName::DUCK_RACE_EVENT_MENU);
        Step();
        return menu;
    }
    template <class T>
    T* Shown(const char* id) const {
        // Starts as null, so the result is null when the view isn't shown or is of another type.
        molvane::BaseUIView* view = nullptr;
        ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }
    std::vector<std::string> Earned() const {
        std::vector<std::string> earned;
        // One text for each payout since the events were last cleared, as in "200
        // duck_race_event".
        for (const auto& e : analytics.Named("earn_virtual_currency"))
            earned.push_back(std::to_string(e["value"].get<int>()) + " " + e["source"].get<std::string>());
        return earned;
    }
    static std::vector<std::string> Scores(const DuckRaceEventMenu* menu) {
        // The player's lane comes first and the bots follow in lane order; the expected lists rely
        // on that.
        std::vector<std::string> scores{menu->_playerLane->_scoreText->text()};
        for (const auto& lane : menu->_botLanes) scores.push_back(lane->_scoreText->text());
        return scores;
    }
    static float DuckX(const DuckRaceLaneView* lane) { return lane->_duckTransform->localPosition().x; }
    static float FinishX(const DuckRaceLaneView* lane) { return lane->_endTransform->localPosition().x; }

    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(kStartTime);
    duckracetest::FirstPickDice dice;  // no bot of the shipped table scores
    flowtest::FakeAnalytics analytics;
    UserData* user = nullptr;
    DuckRaceEventManager* race = nullptr;
    HomeMenu* home = nullptr;
    DuckRaceEventButton* button = nullptr;
};

TEST_F(DuckRaceScreensTest, BelowStageFifteenTheButtonShowsTheUnlockLevelForASecond) {
    user->SetStage(14);
    engine::GameObject* notice = button->_noticePanel.get();
    TapButton(button->_button.get());
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(button->_noticeText->text(), "Unlocks at level 15");
    StepSeconds(0.6f);
    TapButton(button->_button.get());  // a second click starts the second again
    StepSeconds(0.6f);
    // 1.2 seconds after the first click but 0.6 after the second, so the notice is still up. Half
    // a second later the second click's time has run out too.
    EXPECT_TRUE(notice->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::HOME_MENU));
    EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::DUCK_RACE_EVENT_MENU));
    // The click on a locked race must leave it unstarted as well as unopened.
    EXPECT_TRUE(race->IsReadyState());
}

TEST_F(DuckRaceScreensTest, TheFirstClickOnAReadyRaceClosesHomeOpensTheRaceAndStartsIt) {
    EXPECT_EQ(button->_timeText->text(), "Ready");
    EXPECT_FALSE(button->_rankPanel->activeSelf());

    TapButton(button->_button.get());
    EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::HOME_MENU));
    auto* menu = Shown<DuckRaceEventMenu>(Define::UIName::DUCK_RACE_EVENT_MENU);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(race->IsRunningState());
    EXPECT_EQ(race->saveData().curRaceStartTime, Start());
    EXPECT_EQ(Scores(menu), (std::vector<std::string>{"00", "00", "00", "00", "00"}));
    EXPECT_EQ(menu->_timeText->text(), "12:00:00");
    EXPECT_EQ(menu->_playerLane->_nameText->text(), "Tester");
    // The loop reads both lists with one index, so their sizes have to match first.
    ASSERT_EQ(race->GetCurBotDatas().size(), menu->_botLanes.size());
    for (size_t i = 0; i < menu->_botLanes.size(); ++i) {
        const std::string& id = race->GetCurBotDatas()[i].botId;
        EXPECT_EQ(menu->_botLanes[i]->_id, id);
        // Searching backwards from position 0 tests only the beginning: the lane must not show a
        // raw text key such as STRING_DUCK_RACE_BOT_NAME_5.
        EXPECT_EQ(menu->_botLanes[i]->_nameText->text().rfind("STRING_", 0), std::string::npos) << id;
    }
    // At() isn't called here, so the countdown has to move with the stepped frames.
    StepSeconds(1.0f);
    EXPECT_EQ(menu->_timeText->text(), "11:59:59");

    // Home again: a running race is not started anew by the next click.
    At(kHour);
    TapButton(menu->_homeButton.get());
    Step();
    EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::HOME_MENU));
    EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::DUCK_RACE_EVENT_MENU));
    // Shown again with the home screen, the button has refreshed itself.
    EXPECT_EQ(button->_timeText->text(), "11:00:00");
    EXPECT_TRUE(button->_rankPanel->activeSelf());
    // Nobody has a point yet, and the tie goes to the player.
    EXPECT_EQ(button->_rankText->text(), "1");
    screentest::UiRig::Screenshot("duck-race-home-button");
    TapButton(button->_button.get());
    // The clock stands an hour later now, so a second start would have changed this value.
    EXPECT_EQ(race->saveData().curRaceStartTime, Start());
    EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::DUCK_RACE_EVENT_MENU));
}

TEST_F(DuckRaceScreensTest, TheLanesShowThePointsAndTheDucksSwimThereInTwoSecondsAtAnEvenPace) {
    Race(4, {0, 2, 5, 3});
    At(3 * kHour);
    DuckRaceEventMenu* menu = OpenRace();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Scores(menu), (std::vector<std::string>{"04", "00", "02", "05", "03"}));
    EXPECT_EQ(menu->_timeText->text(), "09:00:00");
    // Ordered by points: bot "2" with 5, the player, whose id is "-1", with 4, then 3, 2 and 0.
    EXPECT_EQ(race->SortedDuckRank(), (std::vector<std::string>{"2", "-1", "8", "5", "1"}));

    std::vector<DuckRaceLaneView*> lanes{menu->_playerLane.get()};
    for (const auto& lane : menu->_botLanes) lanes.push_back(lane.get());
    // Each duck's goal is its points over five as a share of the lane: 4 points reach 0.8 of it, 5
    // the finish.
    const std::vector<float> shares{0.8f, 0, 0.4f, 1, 0.6f};
    std::vector<float> starts;
    // Taken from the lane's stored start, because the ducks have already moved for one frame.
    for (DuckRaceLaneView* lane : lanes) starts.push_back(lane->_startPosX);
    // The moves began when the screen opened, one frame ago: at an even pace they are that much
    // past the halfway mark a second later, and as much past three quarters half a second after.
    for (float elapsed : {1.0f + kFrame, 1.5f + kFrame}) {
        // The second pass steps only the half second that is missing, as the first has already
        // used one.
        StepSeconds(elapsed == 1.0f + kFrame ? 1.0f : 0.5f);
        for (size_t i = 0; i < lanes.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + " after " + std::to_string(elapsed));
            const float full = FinishX(lanes[i]) - starts[i];
            // Over two seconds at an even pace, elapsed / 2 is the part of the way done, whatever
            // the distance.
            EXPECT_NEAR(DuckX(lanes[i]), starts[i] + full * shares[i] * elapsed / 2, 1.0f);
            // The badges wait until the ducks have arrived.
            EXPECT_FALSE(lanes[i]->_rankImage->gameObject()->activeSelf());
        }
    }
    StepSeconds(0.6f);
    // In lane order: the player is second, bot "2" in the fourth lane first and bot "8" in the
    // last lane third. Fourth and fifth place get no badge.
    const std::vector<int> places{2, 0, 0, 1, 3};  // 0: no place badge
    for (size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(i);
        const float full = FinishX(lanes[i]) - starts[i];
        EXPECT_NEAR(DuckX(lanes[i]), starts[i] + full * shares[i], 0.5f);
        const engine::Image* badge = lanes[i]->_rankImage.get();
        EXPECT_EQ(badge->gameObject()->activeSelf(), places[i] != 0);
        if (places[i] != 0) {
            EXPECT_EQ(badge->sprite(), lanes[i]->_rankImages[static_cast<size_t>(places[i] - 1)]);
        }
    }
    // Compared exactly, because this duck should not have moved at all.
    EXPECT_EQ(DuckX(lanes[1]), starts[1]) << "a duck without points stays at the start";
    screentest::UiRig::Screenshot("duck-race-mid-race");

    // A chest lists the rewards of its place.
    TapButton(menu->_btnChestGold.get());
    auto* detail = Shown<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(static_cast<size_t>(detail->tfItemContainer->childCount()), race->GetRankRewards(1).size());
}

TEST_F(DuckRaceScreensTest, APlayerInTheTopThreeIsPaidOnceWithTheMedalOfThePlace) {
    struct Case {
        const char* name;
        std::vector<int> bots;
        int rank, coins;
        bool running;
    };
    // In the first case the player is the second duck to reach 5 and the race goes on. In the
    // second the player is the third, which ends the race at once.
    const std::vector<Case> cases{
        {"second while the race runs", {5, 0, 1, 1}, 2, 200, true},
        {"third, which ends the race", {5, 0, 5, 1}, 3, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race(4, c.bots);
        At(2 * kHour);
        // Done after At(), so the player's fifth point comes two hours in, behind the bots that
        // finished about ten minutes after the start.
        race->SetCurScore(race->CurScore() + 1);  // the fifth win, after the bots at 5
        ASSERT_EQ(race->CurRank(), c.rank);
        // The balance grows from case to case, so each one is measured from here.
        const int coins = user->Coin();
        // Without this the second case would also see the payout of the first.
        analytics.events.clear();
        DuckRaceEventMenu* menu = OpenRace();
        ASSERT_NE(menu, nullptr);
        auto* popup = Shown<DuckRaceRewardPopup>(Define::UIName::DUCK_RACE_REWARD_POPUP);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_medalImage->sprite(),
                  Utilities::LoadSprite("UI/DuckRace/medal_" + std::to_string(c.rank)));
        EXPECT_TRUE(popup->_medalImage->gameObject()->activeSelf());
        EXPECT_EQ(user->Coin(), coins + c.coins);
        EXPECT_EQ(Earned(), std::vector<std::string>{std::to_string(c.coins) + " duck_race_event"});
        EXPECT_EQ(race->IsRunningState(), c.running);
        EXPECT_EQ(menu->_timeText->text(), c.running ? "10:00:00" : "Finished");
        StepSeconds(0.5f);
        screentest::UiRig::Screenshot("duck-race-reward-" + std::to_string(c.rank));
        ui->Close(popup);
        ui->Close(menu);
        Step();

        // The saved race is the same one, so only the record of the earlier payout can hold back a
        // second.
        OpenRace();
        EXPECT_EQ(Shown<DuckRaceRewardPopup>(Define::UIName::DUCK_RACE_REWARD_POPUP), nullptr);
        EXPECT_EQ(user->Coin(), coins + c.coins) << "paid once";
        ui->Close(std::string(Define::UIName::DUCK_RACE_EVENT_MENU));
        Step();
    }
}

TEST_F(DuckRaceScreensTest, AFinishedRaceOpensOnItsSummaryAndPaysOnlyWhatItsPlaceHoldsInTime) {
    struct Case {
        const char* name;
        int score;
        std::vector<int> bots;
        int64_t openedAt;
        std::vector<DuckRaceRewardData> extraRows;
        int paid;
        bool medal;
    };
    // Fourth place has no row in the shipped rewards, so the first case pays nothing. The second
    // adds such a row, which pays 40 coins although no medal exists for the place. The third has a
    // winning score, but thirteen hours is past the race's twelve, so the prize is lost.
    const std::vector<Case> cases{
        {"fourth of an early finish, no row", 2, {5, 5, 5, 0}, 3 * kHour, {}, 0, false},
        {"fourth with a row but no medal",
         2,
         {5, 5, 5, 0},
         3 * kHour,
         {{"4", {RewardData(RewardType::Currency, CurrencyType::Coin, 40)}, "Currency-Coin-40"}},
         40,
         false},
        {"first, opened after the twelve hours", 5, {0, 1, 2, 3}, 13 * kHour, {}, 0, false},
    };
    // A copy, since each case replaces the table with these rows and its own extra ones.
    const std::vector<DuckRaceRewardData> shipped = race->RewardConfig().Datas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DuckRaceRewardData> rows = shipped;
        rows.insert(rows.end(), c.extraRows.begin(), c.extraRows.end());
        race->RewardConfig().SetDatas(rows);
        // Has to follow SetDatas, so that the manager works on the new rows and not on those of
        // the case before.
        race->RewardConfig().Init();
        Race(c.score, c.bots);
        At(c.openedAt);
        const int coins = user->Coin();
        // Created before the screen opens, because the missing medal is logged while the reward
        // popup is being shown.
        engine::LogCapture log;
        DuckRaceEventMenu* menu = OpenRace();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(race->IsFinishedState());
        EXPECT_EQ(menu->_timeText->text(), "Finished");
        EXPECT_EQ(menu->_descText->text(), "The race is over! See where your duck finished.");
        EXPECT_EQ(user->Coin(), coins + c.paid);
        auto* popup = Shown<DuckRaceRewardPopup>(Define::UIName::DUCK_RACE_REWARD_POPUP);
        // The popup depends on a payout, not on the place alone.
        EXPECT_EQ(popup != nullptr, c.paid != 0);
        if (popup) {
            EXPECT_FALSE(popup->_medalImage->gameObject()->activeSelf());
            EXPECT_TRUE(log.Contains("no medal for place 4"));
            ui->Close(popup);
        }
        // Home: a race past its 12 hours is ready again; an early finish waits for them.
        TapButton(menu->_homeButton.get());
        EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::DUCK_RACE_EVENT_MENU));
        // At three hours the finished race is kept, so leaving the screen doesn't allow another;
        // at thirteen hours leaving makes it ready.
        EXPECT_EQ(race->IsReadyState(), c.openedAt >= 12 * kHour);
        Step();
    }
}

TEST_F(DuckRaceScreensTest, TheButtonShowsEachStateAndTheRankUnlessReady) {
    struct Case {
        const char* name;
        int score;
        std::vector<int> bots;
        int64_t at;
        const char* time;
        bool rankShown;
        const char* rank;
    };
    // One hour and five seconds off the twelve hours leaves 10:59:55. The last case sits exactly
    // on twelve hours, which already counts as over.
    const std::vector<Case> cases{
        {"running", 3, {0, 4, 1, 2}, kHour + 5, "10:59:55", true, "2"},
        {"finished early", 1, {5, 5, 5, 2}, kHour, "Finished", true, "5"},
        {"over and ready again", 1, {0, 0, 0, 0}, 12 * kHour, "Ready", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race(c.score, c.bots);
        At(c.at);
        button->UpdateView();
        // One refresh takes a race only one state further: running to finished, then finished to
        // ready if the twelve hours are up. The early finish stays finished after the second
        // refresh.
        if (race->IsFinishedState()) button->UpdateView();
        EXPECT_EQ(button->_timeText->text(), c.time);
        EXPECT_EQ(button->_rankPanel->activeSelf(), c.rankShown);
        if (c.rank) {
            EXPECT_EQ(button->_rankText->text(), c.rank);
        }
    }
}

TEST_F(DuckRaceScreensTest, EveryBotHasANameInEveryLanguage) {
    const auto& tables = tessaro::localization::LocalizationManager::Instance()->AllData();
    ASSERT_EQ(tables.size(), 12u);
    // An empty bot table would let the loops below pass without checking a name.
    ASSERT_FALSE(race->BotConfig().Datas().empty());
    for (const DuckRaceBotData& bot : race->BotConfig().Datas())
        for (const auto& [language, texts] : tables) {
            SCOPED_TRACE(bot.id + " " + std::to_string(static_cast<int>(language)));
            // The key is built from the bot's id, so a new bot in the table needs this text in
            // each of the twelve languages.
            const auto it = texts.find("STRING_DUCK_RACE_BOT_NAME_" + bot.id);
            ASSERT_NE(it, texts.end());
            EXPECT_FALSE(it->second.empty());
        }
}

}  // namespace
