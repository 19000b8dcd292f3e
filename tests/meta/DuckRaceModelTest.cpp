// The duck race's rules on a plain record: the draw of the bots, the player's points, the bots'
// rolls over time, the ranking, the end of a race and the rank reward.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "meta/events/DuckRaceModel.h"

namespace {

// The model is handed the time in each call, so these tests need no clock, just offsets from this
// second.
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kHour = 3600;

// Picks and rolls in the order given; afterwards index 0 and a roll of 0.999 (only a sure bot scores).
class ScriptedDice : public DuckRaceDice {
public:
    std::deque<int> picks;
    std::deque<float> rolls;
    // Counts the default rolls too, so a test can tell how often the dice were really asked.
    int rollsDrawn = 0;
    int Pick(int count) override {
        if (picks.empty()) return 0;
        const int pick = picks.front();
        picks.pop_front();
        // The count is an exclusive bound: for three candidates the script may say 0, 1 or 2.
        EXPECT_LT(pick, count);
        return pick;
    }
    float Roll() override {
        ++rollsDrawn;
        // A roll scores when it is below the rate, so 0.999 scores for a rate of 1.0 and misses
        // for the lower rates used here.
        if (rolls.empty()) return 0.999f;
        const float roll = rolls.front();
        rolls.pop_front();
        return roll;
    }
};

DuckRaceBotData Bot(std::string id, EDuckRaceBotType type, int64_t interval, float rate) {
    return {std::move(id), type, interval, rate};
}

class DuckRaceModelTest : public testing::Test {
protected:
    DuckRaceModelTest() {
        // More Easy and Normal bots than a race needs, so that the picks decide who takes part.
        bots.SetDatas({Bot("e1", EDuckRaceBotType::Easy, 3 * kHour, 0.3f),
                       Bot("e2", EDuckRaceBotType::Easy, 3 * kHour, 0.3f),
                       Bot("e3", EDuckRaceBotType::Easy, 3 * kHour, 0.3f),
                       Bot("n1", EDuckRaceBotType::Normal, 2 * kHour, 0.5f),
                       Bot("n2", EDuckRaceBotType::Normal, 2 * kHour, 0.5f),
                       Bot("h1", EDuckRaceBotType::Hard, kHour, 0.6f)});
        bots.Init();
        DuckRaceRewardData first{"1", {RewardData(RewardType::Currency, CurrencyType::Coin, 300)}, ""};
        // Rank 2 has no row on purpose; the reward test uses the gap.
        DuckRaceRewardData third{"3", {RewardData(RewardType::Currency, CurrencyType::Coin, 100)}, ""};
        DuckRaceRewardData fourth{"4", {RewardData(RewardType::Currency, CurrencyType::Coin, 10)}, ""};
        rewards.SetDatas({first, third, fourth});
        rewards.Init();
    }
    // A race started at kStart whose lanes hold these bots (interval and rate of the table rows).
    void RaceWith(std::vector<DuckRaceBotData> rows) {
        // StartRace is called for the start time and the player's reset. The lanes it draws are
        // thrown away and replaced by the given rows in their order, each with score 0, no rolls
        // and no finish time. The table is set directly, so it may hold a single bot or an
        // interval of 0.
        std::vector<DuckRaceBotData> table = rows;
        bots.SetDatas(table);
        bots.Init();
        model.StartRace(kStart, dice);
        data.bots.clear();
        for (const DuckRaceBotData& row : rows) data.bots.emplace_back(row.id, 0, 0, 0);
    }
    // Replaces the lanes alone; the start time and the player's fields stay as they are.
    void Bots(std::vector<DuckRaceBotSaveData> saved) { data.bots = std::move(saved); }

    DuckRaceSaveData data;
    DuckRaceBotConfigSO bots;
    DuckRaceRewardConfigSO rewards;
    // The model works on the fixture's own record and tables, not on copies: tests change them
    // after construction and it sees the change. That is why the three are declared before it.
    DuckRaceModel model{data, bots, rewards};
    ScriptedDice dice;
};

TEST_F(DuckRaceModelTest, TheRaceUnlocksAtStageFifteen) {
    for (auto [stage, open] :
         std::vector<std::pair<int, bool>>{{1, false}, {14, false}, {15, true}, {90, true}}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(DuckRaceModel::IsEventUnlock(stage), open);
    }
}

TEST_F(DuckRaceModelTest, AStartDrawsTwoEasyOneNormalOneHardDistinctBotsIntoShuffledLanes) {
    // Easy e1 of e1,e2,e3 then e3 of e2,e3; Normal n2; Hard h1; then the shuffle swaps (k=4: 0<->3),
    // (k=3: 2 stays), (k=2: 0<->1).
    dice.picks = {0, 1, 1, 0, 0, 2, 0};
    // Leftovers of an earlier race, so the checks below prove that the start clears them.
    data.curScore = 3;
    data.curRank = 2;
    data.receiveRewardTime = 99;
    model.StartRace(kStart, dice);
    std::vector<std::string> lanes;
    for (const auto& bot : data.bots) lanes.push_back(bot.botId);
    EXPECT_EQ(lanes, (std::vector<std::string>{"e3", "h1", "n2", "e1"}));
    EXPECT_EQ(data.curRaceStartTime, kStart);
    EXPECT_EQ(data.curScore, 0);
    EXPECT_EQ(data.curRank, -1);
    EXPECT_EQ(data.receiveRewardTime, 0);

    // With the game's own generators, over many draws: always four distinct bots of the right classes.
    EngineDuckRaceDice engineDice;
    std::set<std::string> firstLanes;
    // Fixed seeds make the forty draws the same on each run. They all go into one record, so the
    // size check also shows that a start replaces the lanes instead of adding to them.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::SystemRandom::SeedSequence(seed);
        model.StartRace(kStart, engineDice);
        ASSERT_EQ(data.bots.size(), 4u);
        std::set<std::string> ids;
        int easy = 0, normal = 0, hard = 0;
        for (const auto& bot : data.bots) {
            ids.insert(bot.botId);
            const auto type = bots.GetBotData(bot.botId)->type;
            easy += type == EDuckRaceBotType::Easy;
            normal += type == EDuckRaceBotType::Normal;
            hard += type == EDuckRaceBotType::Hard;
            EXPECT_EQ(bot.curBotScore, 0);
            EXPECT_EQ(bot.rolledTimes, 0);
        }
        EXPECT_EQ(ids.size(), 4u);
        EXPECT_EQ(easy, 2);
        EXPECT_EQ(normal, 1);
        EXPECT_EQ(hard, 1);
        firstLanes.insert(data.bots.front().botId);
    }
    EXPECT_GE(firstLanes.size(), 3u) << "the lanes are shuffled, not drawn in class order";
}

TEST_F(DuckRaceModelTest, WinsAddAPointUpToFiveAndAnUnfinishedDuckGoesBackToTheStart) {
    struct Case {
        const char* name;
        std::string steps;  // w: a win, r: a loss, a retry or leaving the level
        int score;
    };
    // In "wwrww" the score goes 1, 2, 0, 1, 2. In "wwwwwrw" the fifth win finishes the duck, after
    // which neither the loss nor the next win moves it.
    const std::vector<Case> cases{
        {"three wins", "www", 3},
        {"a loss at four", "wwwwr", 0},
        {"a loss after a restart", "wwrww", 2},
        {"five wins finish", "wwwww", 5},
        {"finished stays finished", "wwwwwrw", 5},
        {"no sixth point", "wwwwwww", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.StartRace(kStart, dice);
        data.raceFinishTime = 0;
        int64_t now = kStart;
        for (char step : c.steps) {
            now += 60;
            // SetCurScore takes the new total and not a step. At 5 this asks for 6, and the score
            // stays at 5.
            if (step == 'w')
                model.SetCurScore(data.curScore + 1, now);
            else
                model.ResetScore(now);
        }
        EXPECT_EQ(data.curScore, c.score);
        EXPECT_EQ(data.raceFinishTime != 0, c.score == 5);
    }
    // The finish time is the moment of the fifth point, and the win ranks the player.
    model.StartRace(kStart, dice);
    // The points come at 100, 200, 300, 400 and 500 seconds, so the finish time must be the last
    // of these. No ranking call follows; the fifth point sets the rank by itself.
    for (int i = 1; i <= 5; ++i) model.SetCurScore(data.curScore + 1, kStart + i * 100);
    EXPECT_EQ(data.raceFinishTime, kStart + 500);
    EXPECT_EQ(data.curRank, 1);
}

TEST_F(DuckRaceModelTest, BotsRollOnTheirIntervalsByDeviceSeconds) {
    struct Case {
        const char* name;
        int64_t interval;
        float rate;
        std::vector<int64_t> evaluations;  // seconds after the start
        std::vector<float> rolls;
        // rolled is the record's count of intervals dealt with, drawn the number of times the dice
        // were asked. They part when a bot finishes midway.
        int score, rolled, drawn;
        int64_t finishedAfter;  // seconds after the start; -1: not finished
    };
    // With 20 hours due only 12 rolls are made; the eighth and twelfth are below 0.5, so 2 points.
    // In the finishing case rolls 1 to 4 and 6 score, so the dice stop after 6 while the record
    // still moves on to 10, and the finish time is the evaluation at hour 10, not hour 6. With the
    // clock set back, hour 2 has fewer rolls due than the 5 on record, so nothing happens until
    // hour 6 adds the sixth.
    const std::vector<Case> cases{
        {"sure rolls over five hours", kHour, 1.0f, {5 * kHour}, {}, 5, 5, 5, 5 * kHour},
        {"half rolls over twenty hours: a race holds twelve",
         kHour,
         0.5f,
         {20 * kHour},
         {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.1f, 0.9f, 0.9f, 0.9f, 0.1f},
         2,
         12,
         12,
         -1},
        {"finishing drops the rest of the rolls",
         kHour,
         0.5f,
         {10 * kHour},
         {0.1f, 0.1f, 0.1f, 0.1f, 0.9f, 0.1f},
         5,
         10,
         6,
         10 * kHour},
        {"a draw equal to the rate does not score", kHour, 0.5f, {kHour}, {0.5f}, 0, 1, 1, -1},
        {"not yet one interval", kHour, 1.0f, {kHour - 1}, {}, 0, 0, 0, -1},
        {"rolls come due between evaluations",
         kHour,
         1.0f,
         {kHour, 2 * kHour + 10, 2 * kHour + 20},
         {},
         2,
         2,
         2,
         -1},
        {"an interval of 0 never rolls", 0, 1.0f, {kHour, 20 * kHour}, {}, 0, 0, 0, -1},
        {"the clock set back rolls nothing again",
         kHour,
         0.0f,
         {5 * kHour, 2 * kHour, 5 * kHour, 6 * kHour},
         {},
         0,
         6,
         6,
         -1},
        {"the clock set before the start", kHour, 1.0f, {-5 * kHour}, {}, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceWith({Bot("b", EDuckRaceBotType::Hard, c.interval, c.rate)});
        dice.rolls.assign(c.rolls.begin(), c.rolls.end());
        dice.rollsDrawn = 0;
        // Scores this one bot without the check for the race's end, so an evaluation at hour 20
        // still makes its rolls.
        for (int64_t after : c.evaluations) model.CalculateBotScore("b", kStart + after, dice);
        const DuckRaceBotSaveData& bot = data.bots.front();
        EXPECT_EQ(bot.curBotScore, c.score);
        EXPECT_EQ(bot.rolledTimes, c.rolled);
        EXPECT_EQ(dice.rollsDrawn, c.drawn);
        EXPECT_EQ(bot.raceFinishTime, c.finishedAfter < 0 ? 0 : kStart + c.finishedAfter);
    }
}

TEST_F(DuckRaceModelTest, TheRankingOrdersByPointsThenFinishTimeThenLane) {
    struct Case {
        const char* name;
        int playerScore;
        int64_t playerFinish;
        std::vector<DuckRaceBotSaveData> bots;
        // The expected order of ids, in which "-1" is the player; rank is the player's place in
        // it, counted from 1.
        std::vector<std::string> ranking;
        int rank;
    };
    const int64_t t = kStart + 1000;
    // A finish time of 0 means unfinished and has to sort behind real times, although it is the
    // smallest number; the last case checks this. On a full tie the player comes before the bots,
    // whatever their lanes. In the third case the times t, t+5 and t+9 give b, the player, a.
    const std::vector<Case> cases{
        {"equal points: the player, then the lanes",
         2,
         0,
         {{"a", 2, 0, 0}, {"b", 2, 0, 0}, {"c", 2, 0, 0}},
         {"-1", "a", "b", "c"},
         1},
        {"more points first",
         1,
         0,
         {{"a", 0, 0, 0}, {"b", 3, 0, 0}, {"c", 1, 0, 0}},
         {"b", "-1", "c", "a"},
         2},
        {"the earlier finish first", 5, t + 5, {{"a", 5, 0, t + 9}, {"b", 5, 0, t}}, {"b", "-1", "a"}, 2},
        {"one finish time: lane order",
         4,
         0,
         {{"a", 5, 0, t}, {"b", 5, 0, t}, {"c", 4, 0, 0}},
         {"a", "b", "-1", "c"},
         3},
        {"the player finishing in the same second ranks first",
         5,
         t,
         {{"a", 5, 0, t}, {"b", 5, 0, t}},
         {"-1", "a", "b"},
         1},
        {"a finished racer before an unfinished one at 5", 5, 0, {{"a", 5, 0, t}}, {"a", "-1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No race is started here: the ranking is made from the scores, finish times and lane
        // order.
        data.curScore = c.playerScore;
        data.raceFinishTime = c.playerFinish;
        Bots(c.bots);
        model.CalculateDuckRank();
        EXPECT_EQ(model.SortedDuckRank(), c.ranking);
        EXPECT_EQ(data.curRank, c.rank);
    }
}

TEST_F(DuckRaceModelTest, TheRaceEndsAtTwelveHoursOrWhenTheTopThreeHaveFive) {
    struct Case {
        const char* name;
        int playerScore;
        std::vector<int> botScores;
        int64_t after;
        bool over, userInTop3;
    };
    // Three racers at 5 end the race, the player included. In the first case just two have 5, and
    // the player, though third with 4 points, is not in the top three: that takes 5 points as well
    // as the place. In the last case the player leads the tie at 1 point and still does not count.
    const std::vector<Case> cases{
        {"running", 4, {5, 5, 1, 0}, 11 * kHour, false, false},
        {"three bots at 5", 2, {5, 5, 5, 0}, 3 * kHour, true, false},
        {"the player third", 5, {5, 5, 0, 0}, 3 * kHour, true, true},
        {"the player first of one", 5, {0, 0, 0, 0}, 3 * kHour, false, true},
        {"time is up", 1, {1, 1, 1, 1}, 12 * kHour, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DuckRaceBotData> rows;
        // An interval of 0 keeps the bots from rolling, so the scores set below are still the same
        // when the race is evaluated.
        for (size_t i = 0; i < c.botScores.size(); ++i)
            rows.push_back(Bot("b" + std::to_string(i), EDuckRaceBotType::Easy, 0, 0));
        RaceWith(rows);
        for (size_t i = 0; i < c.botScores.size(); ++i) {
            data.bots[i].curBotScore = c.botScores[i];
            // Finish times follow the lanes, from 10 seconds after the start, and the player's
            // comes later at 100; with two bots at 5 the player is therefore third.
            if (c.botScores[i] == 5) data.bots[i].raceFinishTime = kStart + 10 + static_cast<int64_t>(i);
        }
        data.curScore = c.playerScore;
        data.raceFinishTime = c.playerScore == 5 ? kStart + 100 : 0;
        EXPECT_EQ(model.HandleRunningState(kStart + c.after, dice), c.over);
        EXPECT_EQ(model.IsUserInTop3(), c.userInTop3);
    }
}

TEST_F(DuckRaceModelTest, TheRankRewardIsClaimedOnceWhileTheTwelveHoursLast) {
    struct Case {
        const char* name;
        int rank;
        std::vector<int64_t> claims;  // seconds after the start
        std::vector<bool> paid;
        int64_t recordedAfter;  // -1: nothing recorded
    };
    // Claims are open up to 12 hours less one second and closed at 12 hours exactly. A rank
    // without a row leaves the claim time at 0, so a refused claim does not count as a claim.
    const std::vector<Case> cases{
        {"first place, twice", 1, {kHour, 2 * kHour}, {true, false}, kHour},
        {"a rank without a row records nothing", 2, {kHour, 2 * kHour}, {false, false}, -1},
        {"fourth place of an early finish", 4, {5 * kHour}, {true}, 5 * kHour},
        {"the twelve hours are over", 1, {12 * kHour, 13 * kHour}, {false, false}, -1},
        {"the last second still pays", 3, {12 * kHour - 1}, {true}, 12 * kHour - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start clears the claim time left by the previous case; the rank is set after it
        // because the start also resets that to -1.
        model.StartRace(kStart, dice);
        data.curRank = c.rank;
        for (size_t i = 0; i < c.claims.size(); ++i) {
            // Null covers all the refusals: already claimed, no row for the rank, or time over.
            const DuckRaceRewardData* row = model.ClaimReward(kStart + c.claims[i]);
            EXPECT_EQ(row != nullptr, c.paid[i]) << "claim " << i;
            if (row) {
                EXPECT_EQ(row->rank, std::to_string(c.rank));
            }
        }
        // After two claims the first one's time stays on record.
        EXPECT_EQ(data.receiveRewardTime, c.recordedAfter < 0 ? 0 : kStart + c.recordedAfter);
        // The return to Ready depends on the hours and not on the claim, and it opens in the very
        // second in which claiming closes.
        EXPECT_EQ(model.CanReturnToReady(kStart + 12 * kHour - 1), false);
        EXPECT_EQ(model.CanReturnToReady(kStart + 12 * kHour), true);
    }
}

TEST_F(DuckRaceModelTest, ABotThatLeftTheTableStaysWhereItIs) {
    RaceWith({Bot("kept", EDuckRaceBotType::Easy, kHour, 1.0f)});
    // Added to the lanes after the table was set, so this id has a save entry but no row with an
    // interval or a rate.
    data.bots.emplace_back("gone", 3, 2, 0);
    // At hour 4 the kept bot has 4 points, and hour 6 brings the fifth. The other one is passed
    // over, its roll count included, but it is still ranked by its 3 points, ahead of the player
    // with 0.
    model.HandleRunningState(kStart + 4 * kHour, dice);
    model.HandleRunningState(kStart + 6 * kHour, dice);
    EXPECT_EQ(model.BotScore("gone"), 3);
    EXPECT_EQ(model.GetBotSaveData("gone")->rolledTimes, 2);
    EXPECT_EQ(model.BotScore("kept"), 5);
    EXPECT_EQ(model.SortedDuckRank(), (std::vector<std::string>{"kept", "gone", "-1"}));
}

TEST_F(DuckRaceModelTest, TheLaneDistanceIsTheScoreOverFiveWithinTheLane) {
    // The score is a float, so positions between two points work: 2.5 is half the lane. Values
    // outside 0 to 5 are held at the ends, so 7 gives 1 and -1 gives 0.
    for (auto [score, covered] :
         std::vector<std::pair<float, float>>{{-1, 0}, {0, 0}, {1, 0.2f}, {2.5f, 0.5f}, {5, 1}, {7, 1}}) {
        SCOPED_TRACE(score);
        EXPECT_FLOAT_EQ(DuckRaceModel::GetLaneDistanceCovered(score), covered);
    }
}

}  // namespace
