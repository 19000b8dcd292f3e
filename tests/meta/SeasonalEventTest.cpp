// The seasonal event's track: laid out once from the stage, claimable once passed, the popup's row
// to scroll to, and the end date.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/profile/UserData.h"
#include "meta/events/ChristmasEventManager.h"

namespace {

// Checks the seasonal event by driving one manager from three sides: a fake device clock, the
// user's stage, and a small reward table or saved record. The fixture puts the user profile and
// the event manager on one game object, with an end date three weeks ahead and table rows 1, 3 and
// 5. Tests then set the stage or clock, call the manager and read back its track, its claims, the
// red dot or the tutorial answer. A track holds stage levels, and each position in it stands for
// the table row at the same position. The last two tests need no fixture, because they only parse
// text.
class SeasonalEventTest : public testing::Test {
protected:
    SeasonalEventTest() {
        clock->SetLocalNow(engine::DateTime(2026, 12, 20, 12, 0, 0));
        engine::DeviceClock::Set(clock);
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        event = main->AddComponent<ChristmasEventManager>();
        event->SetData("");
        event->SetEventEndDate(engine::DateTime(2027, 1, 10));
        UseLevels({1, 3, 5});
    }
    ~SeasonalEventTest() override { engine::DeviceClock::Reset(); }

    // The coin amounts tell a test which row and which track a reward came from: row 3 pays 3
    // coins on the normal track and 300 on the pass track. Levels listed in passRows also get the
    // type Pass.
    void UseLevels(const std::vector<int32_t>& levels, const std::vector<int32_t>& passRows = {}) {
        std::vector<RewardChristmasData> rows;
        for (int32_t level : levels) {
            RewardChristmasData row;
            row.Level = level;
            if (std::find(passRows.begin(), passRows.end(), level) != passRows.end())
                row.Type = ChristmasRewardType::Pass;
            row.rewardNormalConfig.emplace_back(RewardType::Currency, CurrencyType::Coin, level);
            row.rewardPassConfig.emplace_back(RewardType::Currency, CurrencyType::Coin, 100 * level);
            rows.push_back(row);
        }
        // Init has to follow SetDatas, since the rows are looked up by level and by position only
        // after it has run.
        event->Configs().SetDatas(rows);
        event->Configs().Init();
    }
    // Replaces the whole saved record through the same JSON form a save uses. Only the track is
    // filled in, so call this before making claims, not after.
    void Track(const std::vector<int32_t>& levels) {
        ChristmasEventSaveData saved;
        saved.levelRewardItem = levels;
        event->SetData(molvane::RecordToJson(saved).dump());
    }

    // Declared first, so it exists before the constructor body creates game objects and is
    // destroyed after the destructor body has reset the clock.
    engine::Application app;
    // Shared with DeviceClock, so a test can move the time after the clock has been installed.
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    UserData* user = nullptr;
    ChristmasEventManager* event = nullptr;
};

struct LayoutCase {
    const char* name;
    int32_t stage;
    bool atStartUp;  // Init, else the home tab's call
    // The expected result; an empty list means that nothing may be laid out at that stage.
    std::vector<int32_t> track;
};

class SeasonalEventLayout : public SeasonalEventTest, public testing::WithParamInterface<LayoutCase> {};

// Two entry points share one layout but have different lower limits, so each is tried on both
// sides of its own. Laying out does not mark the data as changed.
TEST_P(SeasonalEventLayout, TheTrackIsLaidOutFromTheStage) {
    user->SetStage(GetParam().stage);
    if (GetParam().atStartUp)
        event->Init();
    else
        event->setDataLevelRewardItem();
    EXPECT_EQ(event->Data().levelRewardItem, GetParam().track);
    EXPECT_FALSE(event->DataChanged()) << "the next write of the file carries it";
}

// The first level is the stage itself and the rest keep the spacing of the table: rows 1, 3, 5 at
// stage 10 give 10, 12, 14. The home tab's call starts at stage 10, while Init does nothing at 20
// and lays out at 21.
INSTANTIATE_TEST_SUITE_P(Cases, SeasonalEventLayout,
                         testing::Values(LayoutCase{"HomeAtStage9", 9, false, {}},
                                         LayoutCase{"HomeAtStage10", 10, false, {10, 12, 14}},
                                         LayoutCase{"HomeAtStage12", 12, false, {12, 14, 16}},
                                         LayoutCase{"StartUpAtStage20", 20, true, {}},
                                         LayoutCase{"StartUpAtStage21", 21, true, {21, 23, 25}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(SeasonalEventTest, ALaidOutTrackKeepsItsLevelsAndClearingKeepsLevelChristmas) {
    user->SetStage(12);
    event->setDataLevelRewardItem();
    user->SetStage(30);
    // A second layout at stage 30 would give 30, 32, 34. The existing track already fits the
    // table, so it must stay as it is.
    event->setDataLevelRewardItem();
    EXPECT_EQ(event->Data().levelRewardItem, (std::vector<int32_t>{12, 14, 16}));
    event->SetLevelChristmas(3);
    event->ClaimRewardNormal(12);
    event->ClaimRewardPass(12);
    event->ClearChristmasEventData();
    EXPECT_TRUE(event->Data().levelRewardItem.empty());
    EXPECT_TRUE(event->Data().levelClaimedNormal.empty());
    EXPECT_TRUE(event->Data().levelClaimedPass.empty());
    EXPECT_EQ(event->LevelChristmas(), 3);
}

// A level is passed only when the stage is greater than it: 12 is closed at stage 12 and open at
// 13. isNotClaimRewardNormal looks at the claim alone, so it is true even for a level that is
// still closed.
TEST_F(SeasonalEventTest, ALevelIsClaimableOncePassedAndTheDotFollowsBothTracks) {
    Track({12, 14, 16});
    user->SetStage(12);
    EXPECT_FALSE(event->isCanClaimRewardNormal(12)) << "a reward level equal to the stage is upcoming";
    EXPECT_TRUE(event->isNotClaimRewardNormal(12));
    EXPECT_FALSE(event->isHaveReddot());

    user->SetStage(13);
    EXPECT_TRUE(event->isCanClaimRewardNormal(12));
    EXPECT_TRUE(event->isHaveReddot());
    event->ClaimRewardNormal(12);
    EXPECT_TRUE(event->DataChanged());
    EXPECT_TRUE(event->isClaimedRewardNormal(12));
    EXPECT_TRUE(event->isHaveReddot()) << "the pass rewards wait, pass or no pass";
    event->ClaimRewardPass(12);
    // Levels 14 and 16 are still ahead at stage 13, so with both rewards of 12 taken nothing is
    // left to show.
    EXPECT_FALSE(event->isHaveReddot());

    // Rewards are found by position in the track: 14 is second, which is row 3 and pays 100 * 3 on
    // the pass track; 16 is third, which is row 5. Level 15 is not on the track and gives an empty
    // list.
    EXPECT_EQ(event->getListRewardPass(14).at(0).amount, 300);
    EXPECT_EQ(event->getListRewardNormal(16).at(0).amount, 5);
    EXPECT_TRUE(event->getListRewardNormal(15).empty());
    EXPECT_EQ(event->getLastLevelRewardItem(), 16);
    EXPECT_EQ(event->getLevelRewardItemConfig(1), 3);
}

struct ClosestCase {
    std::vector<int32_t> track;
    int32_t stage;
    // Rows count from the end of the track, so row 0 is its highest level.
    int32_t row;
};

class SeasonalEventClosest : public SeasonalEventTest, public testing::WithParamInterface<ClosestCase> {};

// The last won level is the stage minus one. At stage 14 that is 13, which is 2 from 15 and 3 from
// 10, so the middle row is chosen; at stage 13 it is 12, and 10 is nearer. In the track 10, 14 the
// level 12 is equally far from both, and the higher level wins. An empty track gives row 0.
TEST_P(SeasonalEventClosest, ThePopupScrollsToTheRowNearestTheLastWonLevel) {
    Track(GetParam().track);
    user->SetStage(GetParam().stage);
    EXPECT_EQ(event->FindClosestIndexRewardItem(), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeasonalEventClosest,
                         testing::Values(ClosestCase{{10, 15, 20}, 14, 1}, ClosestCase{{10, 15, 20}, 13, 2},
                                         ClosestCase{{10, 15, 20}, 5, 2}, ClosestCase{{10, 15, 20}, 30, 0},
                                         ClosestCase{{10, 14}, 13, 0}, ClosestCase{{}, 13, 0}));

// The end is exclusive: at midnight of the end date the event is already over. Stage 10 satisfies
// the tutorial's stage limit, so the clock alone changes its answer.
TEST_F(SeasonalEventTest, TheEventEndsAtTheInstantOfItsEndDate) {
    user->SetStage(10);
    EXPECT_TRUE(event->IsEventRunning());
    EXPECT_TRUE(event->IsReadyShowTutorial());
    clock->SetLocalNow(engine::DateTime(2027, 1, 10));
    EXPECT_FALSE(event->IsEventRunning());
    EXPECT_FALSE(event->IsReadyShowTutorial());
}

TEST_F(SeasonalEventTest, TheTutorialIsDueFromStageTenUntilItIsDone) {
    user->SetStage(9);
    EXPECT_FALSE(event->IsUnlockEvent());
    EXPECT_FALSE(event->IsReadyShowTutorial());
    user->SetStage(10);
    EXPECT_TRUE(event->IsReadyShowTutorial());
    user->ModifTutorialProgress(TutorialType::CHRISTMAS_EVENT, true);
    EXPECT_FALSE(event->IsReadyShowTutorial());
}

TEST_F(SeasonalEventTest, TheDotLeavesOutThePassTrackOfRowsOfTypePass) {
    // Rows of type Pass show only their free rewards: their pass rewards can never be claimed.
    UseLevels({1, 3, 5}, {3});
    Track({12, 14, 16});
    user->SetStage(15);
    // Stage 15 has passed 12 and 14. Level 14 stands for row 3, the Pass row, so after these
    // claims only its pass reward remains.
    for (int32_t level : {12, 14}) event->ClaimRewardNormal(level);
    event->ClaimRewardPass(12);
    EXPECT_FALSE(event->isHaveReddot()) << "only the milestone row's unclaimable pass rewards are left";
    user->SetStage(17);
    EXPECT_TRUE(event->isHaveReddot()) << "a passed Normal row's pass rewards still count";
    event->ClaimRewardNormal(16);
    EXPECT_TRUE(event->isHaveReddot());
    event->ClaimRewardPass(16);
    EXPECT_FALSE(event->isHaveReddot());
}

// The mismatch is in length, two saved levels against three rows. Init then lays out from the
// current stage but keeps the list of claimed levels.
TEST_F(SeasonalEventTest, ASavedTrackOfAnotherTableIsLaidOutAgainWithOneLogLine) {
    Track({12, 14});  // laid out from a table of two rows; the table now has three
    event->ClaimRewardNormal(12);
    user->SetStage(30);
    engine::LogCapture log;
    event->Init();
    EXPECT_EQ(event->Data().levelRewardItem, (std::vector<int32_t>{30, 32, 34}));
    EXPECT_EQ(log.Count("laid out again"), 1);
    EXPECT_EQ(event->Data().levelClaimedNormal, std::vector<int32_t>{12}) << "a claim never pays twice";

    // A fresh capture, so the line logged by the first Init is not counted again.
    engine::LogCapture again;
    event->Init();
    event->setDataLevelRewardItem();
    EXPECT_EQ(again.Count("laid out again"), 0) << "a matching track stays";
    EXPECT_EQ(event->Data().levelRewardItem, (std::vector<int32_t>{30, 32, 34}));
}

TEST_F(SeasonalEventTest, TheHomeTabLaysTheTrackOutWhileTheEventRunsAndClearsItAfter) {
    event->SetEventEndDate(engine::DateTime(2027, 1, 10));
    user->SetStage(12);
    // One second before the end, when the home tab's call must still lay out the track.
    clock->SetLocalNow(engine::DateTime(2027, 1, 9, 23, 59, 59));
    event->SetChristmasEventForHomeTab();
    EXPECT_TRUE(event->IsEventRunning());
    EXPECT_EQ(event->Data().levelRewardItem, (std::vector<int32_t>{12, 14, 16}));
    event->ClaimRewardNormal(12);
    event->SetLevelChristmas(4);

    clock->SetLocalNow(engine::DateTime(2027, 1, 10));
    event->SetChristmasEventForHomeTab();
    EXPECT_FALSE(event->IsEventRunning());
    EXPECT_TRUE(event->Data().levelRewardItem.empty());
    EXPECT_TRUE(event->Data().levelClaimedNormal.empty());
    EXPECT_EQ(event->LevelChristmas(), 4);
    // The track is empty again here, just as before the first layout, so only the end date can
    // stop a new one.
    event->SetChristmasEventForHomeTab();
    EXPECT_TRUE(event->Data().levelRewardItem.empty()) << "over is over: nothing is laid out again";
}

TEST(SeasonalEventSettings, TheEndDateIsReadOrTheEventIsOver) {
    engine::DateTime date;
    EXPECT_TRUE(ChristmasEventManager::ReadEventEndDate(R"({"eventEndDate":"2027-01-10T00:00:00"})", date));
    EXPECT_EQ(date, engine::DateTime(2027, 1, 10));
    // In turn: a date in another format, a number in place of text, a missing key, and text that
    // is not JSON. Each must fail with exactly one log line naming the key.
    for (const char* bad : {R"({"eventEndDate":"10/01/2027"})", R"({"eventEndDate":5})", "{}", "nope"}) {
        engine::LogCapture log;
        EXPECT_FALSE(ChristmasEventManager::ReadEventEndDate(bad, date)) << bad;
        EXPECT_EQ(log.Count("eventEndDate"), 1) << bad;
    }
}

TEST(SeasonalEventTable, ALaterRowWithTheSameLevelReplacesTheEarlierInItsPlace) {
    RewardChristmasConfigSO table;
    ASSERT_TRUE(table.LoadFromText(R"([{"Level":1,"rewardNormalDataString":"Currency-Coin-1"},
                                       {"Level":3,"Type":"Pass"},
                                       {"Level":1,"rewardNormalDataString":"Currency-Coin-7"},
                                       {"Level":0}])",
                                   "Configs/RewardChristmasConfig"));
    // A refused row does not fail the load; the other three are kept, and Init then merges the two
    // with Level 1.
    EXPECT_EQ(table.Refusals().size(), 1u) << "a Level counts from 1";
    table.Init();
    ASSERT_EQ(table.RewardChristmasConfig().size(), 2u);
    EXPECT_EQ(table.RewardChristmasConfig()[0].first, 1);
    // The amount 7 comes from the third row, yet Level 1 keeps the first position.
    EXPECT_EQ(table.GetChristmasData(1)->rewardNormalConfig.at(0).amount, 7);
    EXPECT_EQ(table.GetChristmasData(3)->Type, ChristmasRewardType::Pass);
    EXPECT_EQ(table.GetChristmasData(2), nullptr);
}

}  // namespace
