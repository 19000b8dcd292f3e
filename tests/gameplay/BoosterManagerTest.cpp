// The booster registry on a board scene: activation, spending, the freeze on game time, the
// level-start choice and its spending at the level's end, and the booster table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/EarthquakeBooster.h"
#include "gameplay/boosters/FreezeBooster.h"
#include "gameplay/boosters/StrikeBooster.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/BoosterFakes.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

class BoosterManagerTest : public BoardScene {
protected:
    BoosterManagerTest() {
        // A fixed seed makes the random choices the same in every run.
        engine::SystemRandom::SeedSequence(11);
        boosters = game.boosters;
        boosters->SetProfile(&profile);
        // The registry receives pointers to the fixture's members, so a test can change stock or
        // stage at any moment and the boosters see it on their next question.
        boosters->SetCountdown(&countdown);
    }
    // The time scale is global to the engine. Without this reset a test that ends with it at 0
    // would stop game time for the tests that follow.
    ~BoosterManagerTest() override { engine::Time::SetTimeScale(1); }

    IBooster* Booster(BoosterType type) const { return boosters->GetBoosterInterface(type); }

    boardtest::FakeBoosterProfile profile;
    boardtest::FakeCountdown countdown;
    BoosterManager* boosters = nullptr;
};

TEST_F(BoosterManagerTest, TheTableHasARowAndAnIconForEveryKind) {
    // Walks the enum itself, so a new kind fails here until it has a table row, an icon and a
    // registered booster.
    for (const auto& member : molvane::EnumTraits<BoosterType>::members) {
        SCOPED_TRACE(std::string(member.name));
        const BoosterData* row = boosters->Config().GetBoosterData(member.value);
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->price, 0);
        EXPECT_GT(row->priceX3, row->price);
        EXPECT_GT(row->unlockLevel, 0);
        const engine::Sprite* sprite = boosters->GetBoosterSprite(member.value);
        ASSERT_NE(sprite, nullptr);
        // The path is built from the name of the enum member, so renaming a member means renaming
        // its icon as well.
        EXPECT_EQ(sprite->path(), "Image/Boosters/" + std::string(member.name));
        EXPECT_TRUE(engine::Resources::ResolveFile(sprite->path() + ".png")) << "the icon is shipped";
        ASSERT_NE(Booster(member.value), nullptr);
        EXPECT_EQ(Booster(member.value)->Type(), member.value);
    }
}

TEST_F(BoosterManagerTest, UseIsAnnouncedBeforeTheEffectAndAnUnknownKindIsLogged) {
    Build(kTopRow, "0:1-0-0 5:1-0-0 10:1-0-0");
    profile.amounts[BoosterType::Freeze] = 2;
    std::vector<bool> pausedWhenHeard;
    const auto token = BoosterManager::OnUseBooster.Add([&](BoosterType type) {
        EXPECT_EQ(type, BoosterType::Freeze);
        // Records the countdown at the moment of the announcement: false the first time, because
        // the freeze has not acted yet, and true the second time, because the first freeze still
        // runs.
        pausedWhenHeard.push_back(countdown.paused);
    });
    boosters->ActiveBooster(BoosterType::Freeze, false);
    boosters->ActiveBooster(BoosterType::Freeze, false);
    EXPECT_EQ(pausedWhenHeard, (std::vector<bool>{false, true})) << "also a use that is refused is heard";
    // Removed before the unknown kind is tried, so the handler with its check for Freeze is out of
    // the way and its reference to a local vector does not outlive the test.
    BoosterManager::OnUseBooster.Remove(token);

    engine::LogCapture log;
    // 42 is no member of the enum, so the log can only give the number.
    boosters->ActiveBooster(static_cast<BoosterType>(42), false);
    EXPECT_TRUE(log.Contains("Booster not found: 42"));
}

TEST_F(BoosterManagerTest, FreezeStopsTheCountdownForFifteenSecondsOfGameTime) {
    Build(kTopRow, "0:1-0-0 5:1-0-0 10:1-0-0");
    profile.amounts[BoosterType::Freeze] = 2;
    int ended = 0;
    const auto token = FreezeBooster::OnEndFreeze.Add([&] { ++ended; });
    boosters->ActiveBooster(BoosterType::Freeze, false);
    EXPECT_TRUE(countdown.paused);
    StepSeconds(5);
    // Pressed 5 s into the freeze. The stock goes from 2 to 1 with the first press and stays
    // there.
    boosters->ActiveBooster(BoosterType::Freeze, false);
    EXPECT_EQ(profile.amounts[BoosterType::Freeze], 1) << "a second press while frozen spends nothing";
    // Thirty seconds of frames at scale 0 would end the freeze twice over if it counted real time.
    engine::Time::SetTimeScale(0);
    StepSeconds(30);
    EXPECT_TRUE(countdown.paused) << "the wait stands still at time scale 0";
    engine::Time::SetTimeScale(1);
    // The game time so far is 5 + 9.9 = 14.9 s, and the next step makes it 15.1 s. The end
    // therefore lies at 15 s from the first press; a restart by the second press would have moved
    // it to 20 s.
    StepSeconds(9.9f);
    EXPECT_TRUE(countdown.paused) << "15 s from the first press, not prolonged";
    StepSeconds(0.2f);
    EXPECT_FALSE(countdown.paused);
    EXPECT_EQ(ended, 1);

    // A change of the game state stops a running freeze and leaves the flag as it is.
    boosters->ActiveBooster(BoosterType::Freeze, true);
    EXPECT_EQ(profile.amounts[BoosterType::Freeze], 1) << "a free use spends nothing";
    // The lost game ends the wait early, so 20 s later the countdown is still paused and the end
    // has not been announced a second time. Whoever starts the next level cannot count on the
    // freeze to clear the flag.
    gameManager->Lose();
    StepSeconds(20);
    EXPECT_TRUE(countdown.paused);
    EXPECT_EQ(ended, 1);
    FreezeBooster::OnEndFreeze.Remove(token);
}

struct RemovalCase {
    BoosterType type;
    const char* board;  // after the vanish
    // The scorer's combo and points after one use, and the turns left on the lock of unit 10.
    int combo, points, turnsLeft;
};

TEST_F(BoosterManagerTest, StrikeAndEarthquakeRemoveSetsScoreAndLoosenTheLocks) {
    for (const RemovalCase& c :
         {RemovalCase{BoosterType::Strike, "0:0-2-0 5:0-2-2 10:9-0-0 11:0-3-3|3-0-0|9-9-0", 1, 1, 2},
          RemovalCase{BoosterType::Earthquake, "0:0-0-0 5:0-0-0 10:9-0-0 11:0-3-3|3-0-0|9-9-0", 2, 4, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Unit 10 is locked, and unit 11 is the Normal shelf in the row below it. Three 1s and
        // three 2s lie in open front layers. The third 3 is one layer down, and the 9s are split
        // between the locked shelf and the deepest layer, so neither id has a full set in reach.
        Build("1-1-2 0-0-1 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-2 10:9-0-0 11:1-3-3|3-0-0|9-9-0");
        profile.amounts[c.type] = 1;
        std::vector<ChangeItemItemData> removed;
        // Both events carry the same list type, so one reference can stand for either and the rest
        // of the loop serves both boosters.
        auto& event = c.type == BoosterType::Strike ? StrikeBooster::OnStrikeBoosterUsed
                                                    : EarthquakeBooster::OnEarthquakeBoosterUsed;
        const auto token = event.Add([&](const std::vector<ChangeItemItemData>& items) { removed = items; });
        boosters->ActiveBooster(c.type, false);
        // Two seconds is enough for the 1.6 s vanish to finish and the shelves to be drawn again.
        StepSeconds(2);
        event.Remove(token);
        EXPECT_EQ(profile.amounts[c.type], 0);
        // A set is three items. Strike takes the 1s, and Earthquake takes the 1s and the 2s.
        EXPECT_EQ(removed.size(), c.type == BoosterType::Strike ? 3u : 6u);
        EXPECT_EQ(Model().OwnScorer().CurrentCombo(), c.combo);
        EXPECT_EQ(Model().OwnScorer().Points(), c.points);
        // Each removed set counts as a turn for the lock: one set leaves 2 turns and two sets
        // leave 1.
        EXPECT_EQ(Model().UnitState(10)->lockedTurnLeft, c.turnsLeft);
        EXPECT_EQ(Board(), c.board);
    }
}

TEST_F(BoosterManagerTest, AnEarthquakeThatEmptiesTheBoardWins) {
    // The six items form exactly the two sets an earthquake removes, 1-1-1 and 2-2-2.
    Build(kTopRow, "0:1-1-0 5:2-2-1 10:2-0-0");
    boosters->ActiveBooster(BoosterType::Earthquake, true);
    // Checked without stepping a frame, so the win does not wait for the vanish animation.
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
}

TEST_F(BoosterManagerTest, ExtraTimeAddsSixtySecondsAndStarAdderDoubles) {
    Build(kTopRow, "0:1-0-0 5:1-0-0 10:1-0-0");
    // The profile holds no stock at all and both uses still act, since these kinds are paid for at
    // the level's end.
    boosters->ActiveBooster(BoosterType::ExtraTime, false);
    boosters->ActiveBooster(BoosterType::ExtraTime, false);
    // Two uses add up: 60 + 60 seconds.
    EXPECT_FLOAT_EQ(countdown.added, 120);
    EXPECT_FALSE(boosters->IsUsingStarAdder());
    boosters->ActiveBooster(BoosterType::StarAdder, false);
    EXPECT_TRUE(boosters->IsUsingStarAdder());
    EXPECT_TRUE(profile.amounts.empty()) << "level-start boosters are not spent when they act";
}

// The level-start choice is spent at the level's end, won or lost; a kind whose stock runs out is
// un-chosen; the star adder doubles the level that spent the last one, and a lost level ends it.
TEST_F(BoosterManagerTest, LevelStartBoostersAreSpentAtEachLevelsEnd) {
    std::vector<std::pair<BoosterType, bool>> events;
    const auto token = BoosterManager::OnSelectLevelBooster.Add(
        [&](BoosterType type, bool selected) { events.emplace_back(type, selected); });
    // Three against one makes the two kinds run out at different levels: the star adder after the
    // first, extra time after the third.
    profile.amounts[BoosterType::ExtraTime] = 3;
    profile.amounts[BoosterType::StarAdder] = 1;
    boosters->SelectLevelBooster(Booster(BoosterType::ExtraTime));
    boosters->SelectLevelBooster(Booster(BoosterType::StarAdder));
    EXPECT_TRUE(boosters->IsUsingLevelBooster());
    const std::vector<EGameState> ends = {EGameState::Win, EGameState::Lose, EGameState::Win};
    for (size_t level = 0; level < ends.size(); ++level) {
        SCOPED_TRACE(level);
        Build(kTopRow, "0:1-0-0 5:1-0-0 10:1-0-0");
        // Goes through a copy, so a change to the list of chosen boosters during a use cannot
        // upset the loop.
        for (BoosterType type : std::vector<BoosterType>(boosters->LevelStartBooster))
            boosters->ActiveBooster(type, false);
        if (ends[level] == EGameState::Win) {
            gameManager->Win();
        } else {
            gameManager->Lose();
        }
        // One is spent per level whatever its outcome: 3 becomes 2, 1 and 0.
        EXPECT_EQ(profile.amounts[BoosterType::ExtraTime], 2 - static_cast<int>(level));
        if (level == 0) {
            EXPECT_FALSE(boosters->IsLevelStartBoosterSelected(BoosterType::StarAdder));
            EXPECT_TRUE(boosters->IsUsingStarAdder()) << "the won level that spent the last one pays double";
            // The doubling stays on until it is cleared, so the test does here what the payout
            // would do. Otherwise the check in the next level would find it still set.
            boosters->SetIsUsingStarAdder(false);  // the payout
        } else {
            EXPECT_FALSE(boosters->IsUsingStarAdder());
        }
    }
    EXPECT_FALSE(boosters->IsUsingLevelBooster());
    // The two choices come first. The star adder is dropped at the end of the first level and
    // extra time only at the end of the third, and the lost level in between announces nothing.
    EXPECT_EQ(events, (std::vector<std::pair<BoosterType, bool>>{{BoosterType::ExtraTime, true},
                                                                 {BoosterType::StarAdder, true},
                                                                 {BoosterType::StarAdder, false},
                                                                 {BoosterType::ExtraTime, false}}));
    // Deselecting a kind that is not chosen is still announced; deselecting the star adder ends it.
    boosters->SetIsUsingStarAdder(true);
    boosters->DeselectLevelBooster(Booster(BoosterType::StarAdder));
    EXPECT_FALSE(boosters->IsUsingStarAdder());
    EXPECT_EQ(events.back(), std::make_pair(BoosterType::StarAdder, false));
    BoosterManager::OnSelectLevelBooster.Remove(token);
}

TEST_F(BoosterManagerTest, ALevelStartBoosterIsChosenOnlyWhenUnlockedAndUsable) {
    // Unit 0 is a locked shelf, which gives Key something to open. There is no Limited shelf, so
    // Reveal has no use in this level.
    LevelData coming = boardtest::MakeLevel("2-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:1-0-0 10:1-0-0");
    // Answers with the same level for every number asked, so the stage in the cases affects only
    // the unlocking.
    boosters->SetLevelLookup([&](int) { return std::optional<LevelData>(coming.DeepClone()); });
    struct Case {
        BoosterType type;
        int stage;
        bool choosable;
    };
    // Key appears twice to separate the two conditions: the same level allows it at stage 50 and
    // refuses it at stage 1. Freeze is refused at stage 50 because it is used during play and not
    // chosen beforehand.
    for (const Case& c : {Case{BoosterType::Key, 50, true}, Case{BoosterType::Key, 1, false},
                          Case{BoosterType::Reveal, 50, false}, Case{BoosterType::BoxAdder, 50, true},
                          Case{BoosterType::StarAdder, 50, true}, Case{BoosterType::Freeze, 50, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        profile.stage = c.stage;
        EXPECT_EQ(boosters->CanChooseLevelBooster(c.type), c.choosable);
    }
}

}  // namespace
