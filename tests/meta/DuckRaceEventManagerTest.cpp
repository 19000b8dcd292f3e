// The duck race's manager: its record through a restart, its state event, the race's life from a
// start to the next ready race on the device clock, and its tables at load.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/profile/UserData.h"
#include "meta/events/DuckRaceEventManager.h"
#include "tests/meta/DuckRaceTestSupport.h"

namespace {

constexpr int64_t kHour = 3600;
// Taken as UTC this is Unix second 1772438400, the start time written into the first test's
// record.
const engine::DateTime kStartTime(2026, 3, 2, 8, 0, 0);

class DuckRaceEventManagerTest : public testing::Test {
protected:
    DuckRaceEventManagerTest() {
        // The fake clock goes in before the components are created and initialised, so that none
        // of them starts out on the real time.
        engine::DeviceClock::Set(clock);
        main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        race = main->AddComponent<DuckRaceEventManager>();
        // Two Easy, one Normal and one Hard bot are exactly what a start draws, so all four take
        // part in a race run from this table. The rate of 1.0 makes h1 score at each hourly roll,
        // so its points follow from the time alone.
        race->BotConfig().SetDatas({{"e1", EDuckRaceBotType::Easy, kHour, 0.5f},
                                    {"e2", EDuckRaceBotType::Easy, kHour, 0.5f},
                                    {"n1", EDuckRaceBotType::Normal, kHour, 0.5f},
                                    {"h1", EDuckRaceBotType::Hard, kHour, 1.0f}});
        race->RewardConfig().SetDatas(
            {{"1", {RewardData(RewardType::Currency, CurrencyType::Coin, 300)}, "Currency-Coin-300"}});
        // Both tables are filled before Init; the load test below calls Init again after it
        // replaces the bot table.
        race->Init();
        race->SetDice(&dice);
        // The event is static and outlives the fixture, while the lambda holds this, so the token
        // is kept for the destructor.
        token = DuckRaceEventManager::OnDuckRaceEventStateChanged.Add(
            [this](EDuckRaceEventState state) { states.push_back(state); });
    }
    ~DuckRaceEventManagerTest() override {
        // Left registered, the handler would push into the states of a destroyed fixture at the
        // next state change.
        DuckRaceEventManager::OnDuckRaceEventStateChanged.Remove(token);
        engine::DeviceClock::Reset();
    }
    void At(int64_t secondsAfterStart) {
        // The offset counts from the race's start and not from the previous call: At(12 * kHour)
        // after At(2 * kHour) is hour 12, not hour 14.
        clock->SetUtcNow(kStartTime.AddSeconds(static_cast<double>(secondsAfterStart)));
    }
    static int64_t StartSeconds() { return kStartTime.ToUnixSeconds(); }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(kStartTime);
    duckracetest::FirstPickDice dice;
    engine::GameObject* main = nullptr;
    UserData* user = nullptr;
    DuckRaceEventManager* race = nullptr;
    std::vector<EDuckRaceEventState> states;
    engine::Event<EDuckRaceEventState>::Token token = 0;
};

TEST_F(DuckRaceEventManagerTest, TheRecordSurvivesARestartFieldByField) {
    // The player's fields all differ from their starting values, so one that is not read back
    // shows up. State 2 is Finish, and the second bot's finish time of 0 means it has not
    // finished.
    const std::string saved =
        R"({"curScore":3,"curRank":2,"curRaceStartTime":1772438400,"receiveRewardTime":1772440000,)"
        R"("raceFinishTime":1772439000,"bots":[{"botId":"h1","curBotScore":5,"rolledTimes":7,)"
        R"("raceFinishTime":1772438999},{"botId":"e2","curBotScore":1,"rolledTimes":4,"raceFinishTime":0}],)"
        R"("state":2})";
    race->SetData(saved);
    const DuckRaceEventManager::SaveData& data = race->saveData();
    EXPECT_EQ(data.curScore, 3);
    EXPECT_EQ(data.curRank, 2);
    EXPECT_EQ(data.curRaceStartTime, 1772438400);
    EXPECT_EQ(data.receiveRewardTime, 1772440000);
    EXPECT_EQ(data.raceFinishTime, 1772439000);
    ASSERT_EQ(data.bots.size(), 2u);
    EXPECT_EQ(data.bots[0].botId, "h1");
    EXPECT_EQ(data.bots[0].curBotScore, 5);
    EXPECT_EQ(data.bots[0].rolledTimes, 7);
    EXPECT_EQ(data.bots[0].raceFinishTime, 1772438999);
    EXPECT_EQ(data.bots[1].botId, "e2");
    EXPECT_EQ(race->State(), EDuckRaceEventState::Finish);
    // The rank of 2 comes back with the record, but the sorted list is not part of it and starts
    // empty.
    EXPECT_TRUE(race->SortedDuckRank().empty()) << "no ranking since the start-up";
    EXPECT_EQ(race->GetData().dump(), saved) << "written back in the same order";

    // This load puts the fields back to their starting values, with -1 for the rank and the start
    // time, so nothing of the record above is left over.
    race->SetData("");
    EXPECT_EQ(race->GetData().dump(),
              R"({"curScore":0,"curRank":-1,"curRaceStartTime":-1,"receiveRewardTime":0,"raceFinishTime":0,)"
              R"("bots":[],"state":0})");
}

TEST_F(DuckRaceEventManagerTest, ARaceRunsTwelveHoursAndIsReadyAgainOnlyAfterThem) {
    user->SetStage(15);
    ASSERT_TRUE(race->IsEventUnlock());
    // The unlock follows the current stage and is not remembered: dropping from 15 to 14 locks the
    // event again.
    user->SetStage(14);
    EXPECT_FALSE(race->IsEventUnlock());

    // The stage is still 14 here, so StartRace does not check the unlock itself; a caller has to
    // ask IsEventUnlock first.
    race->StartRace();
    EXPECT_EQ(states, std::vector<EDuckRaceEventState>{EDuckRaceEventState::Running});
    EXPECT_EQ(race->saveData().curRaceStartTime, StartSeconds());
    EXPECT_EQ(race->GetCurBotDatas().size(), 4u);
    EXPECT_TRUE(race->DataChanged());

    struct Step {
        int64_t at;
        const char* call;  // "run", "finish", "win"
        EDuckRaceEventState state;
        int hardBotScore;
    };
    // The rows share one race and build on each other. By hour 2 the Hard bot has rolled twice for
    // 2 points; by 12 hours less a second it has had 11 intervals but stops at 5. Reaching hour 12
    // changes nothing until the next "run", which is why the win just before it still counts.
    const std::vector<Step> steps{
        {2 * kHour, "run", EDuckRaceEventState::Running, 2},
        {2 * kHour, "win", EDuckRaceEventState::Running, 2},
        {12 * kHour - 1, "run", EDuckRaceEventState::Running, 5},
        {12 * kHour, "win", EDuckRaceEventState::Running, 5},  // still counts before the next evaluation
        {12 * kHour, "run", EDuckRaceEventState::Finish, 5},
        {12 * kHour, "finish", EDuckRaceEventState::Ready, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.at) + " " + s.call);
        At(s.at);
        if (std::string(s.call) == "run") race->HandleRunningState();
        if (std::string(s.call) == "finish") race->HandleFinishedState();
        if (std::string(s.call) == "win") race->SetCurScore(race->CurScore() + 1);
        EXPECT_EQ(race->State(), s.state);
        EXPECT_EQ(race->GetBotScore("h1"), s.hardBotScore);
    }
    // Both wins are still there in Ready: going back to Ready keeps the old scores, and the next
    // start clears them.
    EXPECT_EQ(race->CurScore(), 2);
    EXPECT_EQ(states.back(), EDuckRaceEventState::Ready);
}

TEST_F(DuckRaceEventManagerTest, AnEarlyFinishWaitsForTheTwelveHoursAndAnUnclaimedRewardLapses) {
    // The player, e1 and h1 all have 5 points, which fills the top three and ends the race after
    // one hour. State 1 is Running; keys left out here, such as rolledTimes, are accepted by the
    // load.
    race->SetData(nlohmann::json{
        {"curScore", 5},
        {"curRank", 1},
        {"curRaceStartTime", StartSeconds()},
        {"raceFinishTime", StartSeconds() + 60},
        {"bots",
         {{{"botId", "e1"}, {"curBotScore", 5}, {"raceFinishTime", StartSeconds() + 70}},
          {{"botId", "h1"}, {"curBotScore", 5}, {"raceFinishTime", StartSeconds() + 80}}}},
        {"state", 1}}.dump());
    At(kHour);
    race->HandleRunningState();
    ASSERT_EQ(race->State(), EDuckRaceEventState::Finish) << "the first three have 5 points";
    race->HandleFinishedState();
    EXPECT_EQ(race->State(), EDuckRaceEventState::Finish) << "not before the 12 hours";

    At(12 * kHour);
    const int coins = user->Coin();
    int paid = 0;
    // Rank 1 has a reward row and the state is still Finish, yet hour 12 itself is already too
    // late: no callback and no coins.
    race->TryClaimPreviousRaceReward([&](const std::vector<RewardData>&) { ++paid; });
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(user->Coin(), coins);
    race->HandleFinishedState();
    EXPECT_EQ(race->State(), EDuckRaceEventState::Ready);
}

TEST_F(DuckRaceEventManagerTest, ABotTableShortOfAClassIsRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* table;
        // The rows kept after loading; 0 stands for a refused table.
        size_t rows;
    };
    // A class is counted by distinct ids, so the same Easy bot twice is one Easy bot. In the last
    // case the interval of -60 and the rate of 1.5 drop b and d, which leaves one Easy and no Hard
    // bot.
    const std::vector<Case> cases{
        {"complete",
         R"([{"id":"a","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"b","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"c","type":"Normal","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"d","type":"Hard","secondToNextPointRoll":60,"rollRate":0.5}])",
         4},
        {"no Hard bot",
         R"([{"id":"a","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"b","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"c","type":"Normal","secondToNextPointRoll":60,"rollRate":0.5}])",
         0},
        {"one Easy bot twice",
         R"([{"id":"a","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"a","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"c","type":"Normal","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"d","type":"Hard","secondToNextPointRoll":60,"rollRate":0.5}])",
         0},
        {"a bad row leaves a class short",
         R"([{"id":"a","type":"Easy","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"b","type":"Easy","secondToNextPointRoll":-60,"rollRate":0.5},)"
         R"({"id":"c","type":"Normal","secondToNextPointRoll":60,"rollRate":0.5},)"
         R"({"id":"d","type":"Hard","secondToNextPointRoll":60,"rollRate":1.5}])",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        DuckRaceBotConfigSO& bots = race->BotConfig();
        EXPECT_EQ(bots.LoadTableFromText(c.table, "Configs/DuckRaceBotConfig"), c.rows != 0);
        // A refusal also drops the rows loaded before: the second case follows a complete table of
        // four and must end with none.
        EXPECT_EQ(bots.Datas().size(), c.rows);
        EXPECT_EQ(log.Lines().empty(), c.rows != 0);
        race->Init();
        // From the second pass on, the previous race is still running; the new start replaces its
        // lanes.
        race->StartRace();  // a refused table races the player alone
        EXPECT_EQ(race->GetCurBotDatas().size(), c.rows);
        race->HandleRunningState();
        EXPECT_TRUE(race->IsRunningState());
    }
}

}  // namespace
