// The daily bonus's cycle: one claim per day number, missed days do not break it, and a new cycle
// begins on a day after the seventh claim.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

// Day i pays 10 * i coins and i Freeze boosters; day 2 also holds a skin, which is shown only.
std::vector<DailyBonusConfig> SevenDays() {
    std::vector<DailyBonusConfig> days;
    for (int32_t i = 1; i <= 7; ++i) {
        DailyBonusConfig day;
        day.day = i;
        day.rewardConfig.emplace_back(RewardType::Currency, CurrencyType::Coin, 10 * i);
        day.rewardConfig.emplace_back(RewardType::Booster, BoosterType::Freeze, i, false);
        if (i == 2) day.rewardConfig.emplace_back(RewardType::Skin, std::string("3"), false);
        days.push_back(day);
    }
    return days;
}

class DailyBonusTest : public testing::Test {
protected:
    DailyBonusTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 0, 0));
        engine::DeviceClock::Set(clock);
        molvane::TimeUtils::UseDeviceTimeNow();
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        bonus = main->AddComponent<DailyBonusManager>();
        bonus->SetConfigs(SevenDays());
        bonus->SetData("");
    }
    ~DailyBonusTest() override { engine::DeviceClock::Reset(); }

    int32_t Today() const { return DailyBonusManager::Today(); }
    void NextDays(int days) { clock->Advance(engine::TimeSpan::FromDays(days)); }
    // Opens the popup on the day: the day's check, then its claim when there is one.
    void OpenAndClaim() {
        bonus->CheckNewDay();
        bonus->Claim(2);
    }

    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    UserData* user = nullptr;
    DailyBonusManager* bonus = nullptr;
};

struct NewDayCase {
    const char* name;
    DailyBonusSaveData saved;  // day numbers relative to today
    bool claimable;
    DailyBonusSaveData afterCheck;
};

class DailyBonusNewDay : public DailyBonusTest, public testing::WithParamInterface<NewDayCase> {};

TEST_P(DailyBonusNewDay, TheCheckAndTheClaimableRule) {
    const NewDayCase& c = GetParam();
    const int32_t t = Today();
    auto absolute = [t](DailyBonusSaveData d) {
        if (d.lastClaimDay != -1) d.lastClaimDay += t;
        d.lastCheckDay += t;
        return d;
    };
    const DailyBonusSaveData saved = absolute(c.saved);
    bonus->SetData(molvane::RecordToJson(saved).dump());
    bonus->CheckNewDay();
    const DailyBonusSaveData expected = absolute(c.afterCheck);
    EXPECT_EQ(bonus->Data().claimCount, expected.claimCount);
    EXPECT_EQ(bonus->Data().lastCheckDay, expected.lastCheckDay);
    EXPECT_EQ(bonus->Data().lastClaimDay, saved.lastClaimDay);
    EXPECT_EQ(bonus->IsClaimable(), c.claimable);
    EXPECT_EQ(bonus->DataChanged(), saved.lastCheckDay != t);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBonusNewDay,
    testing::Values(NewDayCase{"ANewPlayerClaimsAtOnce", {0, -1, -9}, true, {0, -1, 0}},
                    NewDayCase{"ClaimedTodayWaitsForTomorrow", {3, 0, 0}, false, {3, 0, 0}},
                    NewDayCase{"ClaimedYesterdayIsClaimable", {3, -1, -1}, true, {3, -1, 0}},
                    NewDayCase{"MissedDaysKeepTheCycle", {3, -6, -6}, true, {3, -6, 0}},
                    NewDayCase{"TheSeventhClaimsDayShowsAFullCycle", {7, 0, 0}, false, {7, 0, 0}},
                    NewDayCase{"TheDayAfterTheSeventhStartsAgain", {7, -1, -1}, true, {0, -1, 0}},
                    NewDayCase{
                        "AFullCycleCheckedOnItsOwnDayStaysFullUntilTheNextDay", {7, -1, 0}, true, {7, -1, 0}},
                    NewDayCase{"AClockSetBackIsANewDayForTheCheck", {2, -1, 3}, true, {2, -1, 0}}),
    [](const testing::TestParamInfo<NewDayCase>& info) { return std::string(info.param.name); });

TEST_F(DailyBonusTest, AClaimPaysTheDayDoubledAndOnlyOncePerDay) {
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins + 20);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2);
    EXPECT_EQ(bonus->ClaimCount(), 1);
    EXPECT_EQ(bonus->LastClaimDay(), Today());
    EXPECT_FALSE(bonus->IsClaimable());

    OpenAndClaim();  // the same day again
    EXPECT_EQ(user->Coin(), coins + 20);
    EXPECT_EQ(bonus->ClaimCount(), 1);

    NextDays(1);
    OpenAndClaim();  // day 2: its skin is shown, not granted
    EXPECT_EQ(user->Coin(), coins + 20 + 40);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2 + 4);
    EXPECT_EQ(bonus->Configs()[1].rewardConfig[0].amount, 20) << "the authored day is not changed";
}

TEST_F(DailyBonusTest, ThreeDaysThenFiveMissedPaysDayFour) {
    for (int day = 0; day < 3; ++day) {
        OpenAndClaim();
        NextDays(1);
    }
    NextDays(4);
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins + 80);
    EXPECT_EQ(bonus->ClaimCount(), 4);
}

TEST_F(DailyBonusTest, AfterTheSeventhClaimTheNextDayPaysDayOne) {
    for (int day = 0; day < 7; ++day) {
        OpenAndClaim();
        NextDays(1);
    }
    EXPECT_EQ(bonus->ClaimCount(), 7);
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins + 20);
    EXPECT_EQ(bonus->ClaimCount(), 1);
}

TEST_F(DailyBonusTest, AClaimOutsideTheTablePaysNothing) {
    bonus->SetConfigs({});  // a table that could not be read
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_EQ(bonus->ClaimCount(), 0);
    EXPECT_TRUE(bonus->IsClaimable());
}

TEST_F(DailyBonusTest, ThePopupIsOfferedFromStageTwoUntilThePlayerOpensItHimself) {
    EXPECT_FALSE(bonus->IsPopupShowable()) << "stage 1";
    user->SetStage(2);
    EXPECT_TRUE(bonus->IsPopupShowable());
    bonus->isSelfOpen = true;
    EXPECT_FALSE(bonus->IsPopupShowable());
}

// The claim shows what it paid in the reward popup.
class DailyBonusPopupTest : public screentest::ScreenScene {
protected:
    DailyBonusPopupTest() {
        engine::GameObject* main = engine::GameObject::Create("Main");
        main->AddComponent<UserData>()->SetData("");
        bonus = main->AddComponent<DailyBonusManager>();
        bonus->SetConfigs(SevenDays());
        bonus->SetData("");
    }
    DailyBonusManager* bonus = nullptr;
};

TEST_F(DailyBonusPopupTest, TheRewardPopupShowsTheDoubledAmounts) {
    bonus->Claim(2);
    Step();
    molvane::BaseUIView* view = nullptr;
    ASSERT_TRUE(ui->IsSpecificViewShown(Define::UIName::REWARD_POPUP, view));
    auto* popup = dynamic_cast<RewardPopup*>(view);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Rewards().size(), 2u);
    EXPECT_EQ(popup->Rewards()[0].rewardType, RewardPopupItem::Currency);
    EXPECT_EQ(popup->Rewards()[0].amount, 20);
    EXPECT_EQ(popup->Rewards()[1].rewardType, RewardPopupItem::Booster);
    EXPECT_EQ(popup->Rewards()[1].amount, 2);
}

struct TableCase {
    const char* name;
    std::string text;
    bool opens;
    const char* reason;
};

class DailyBonusTable : public testing::TestWithParam<TableCase> {};

std::string Days(std::initializer_list<int> numbers) {
    std::string text = "[";
    for (int n : numbers)
        text += (text.size() > 1 ? "," : "") + std::string(R"({"day":)") + std::to_string(n) +
                R"(,"rewards":"Currency-Coin-10"})";
    return text + "]";
}

TEST_P(DailyBonusTable, TheBonusOpensOnlyWithSevenDaysInOrder) {
    DailyBonusConfigSO table;
    engine::LogCapture log;
    ASSERT_TRUE(table.LoadFromText(GetParam().text, "Configs/DailyBonusConfig"));
    EXPECT_EQ(table.CheckedDays().empty(), !GetParam().opens);
    if (!GetParam().opens) {
        EXPECT_TRUE(log.Contains(GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBonusTable,
    testing::Values(TableCase{"SevenDays", Days({1, 2, 3, 4, 5, 6, 7}), true, ""},
                    TableCase{"SixDays", Days({1, 2, 3, 4, 5, 6}), false, "expected 7 days"},
                    TableCase{"OutOfOrder", Days({1, 2, 4, 3, 5, 6, 7}), false, "row 3 is day 4"},
                    TableCase{"ADayWithoutReward", Days({1, 2, 3, 4, 5, 6}).insert(1, R"({"day":7},)"), false,
                              "at least one reward"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
