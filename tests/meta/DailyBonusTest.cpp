// The daily bonus's cycle: one claim per day number, missed days do not break it, and a new cycle
// begins on a day after the seventh claim.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/dailybonus/DailyBonusItem.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/dailybonus/DailyBonusPopup.h"
#include "meta/dailybonus/DailyBonusSubItem.h"
#include "meta/reddot/RedDotManager.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/meta/PopupSceneSupport.h"

namespace {

// Day i pays 10 * i coins and i Freeze boosters; day 2 also holds a skin, which is shown only.
std::vector<DailyBonusConfig> SevenDays() {
    std::vector<DailyBonusConfig> days;
    // Days count from 1 while the list counts from 0, so day 2 is Configs()[1]. It holds 20 coins
    // and 2 Freeze, which a doubled claim turns into 40 and 4.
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

// Tests the manager without a popup. Time comes from a fake clock that a test moves by whole days,
// so a test of a full week runs at once and gives the same result on each run.
class DailyBonusTest : public testing::Test {
protected:
    DailyBonusTest() {
        clock->SetLocalNow(engine::DateTime(2024, 6, 10, 9, 0, 0));
        // The engine's clock is replaced and TimeUtils is told to follow it before the manager is
        // made, so Today() is taken from the fake date from the start.
        engine::DeviceClock::Set(clock);
        molvane::TimeUtils::UseDeviceTimeNow();
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        bonus = main->AddComponent<DailyBonusManager>();
        bonus->SetConfigs(SevenDays());
        bonus->SetData("");
    }
    // The device clock was set through a static call, so it is put back; otherwise the fake would
    // outlive this test.
    ~DailyBonusTest() override { engine::DeviceClock::Reset(); }

    int32_t Today() const { return DailyBonusManager::Today(); }
    void NextDays(int days) { clock->Advance(engine::TimeSpan::FromDays(days)); }
    // Opens the popup on the day: the day's check, then its claim when there is one.
    void OpenAndClaim() {
        // The check must come before the claim: after a seventh claim it is what sets the count
        // back to 0, so that the claim pays day 1 again. The 2 doubles the day's rewards.
        bonus->CheckNewDay();
        bonus->Claim(2);
    }

    // As the first member it is constructed before the constructor body creates game objects, and
    // destroyed after the other members.
    engine::Application app;
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    UserData* user = nullptr;
    DailyBonusManager* bonus = nullptr;
};

// A saved state, what the day's check makes of it, and whether a claim is then allowed. The values
// in braces are the claim count, the last claim day and the last check day.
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
    // Turns the relative days into real day numbers. A last claim day of -1 is passed through as
    // it is, while the check day is shifted in each case: {3, -6, -6} becomes t - 6 for both days,
    // and {3, -1, -1} keeps -1 and gets the check day t - 1.
    auto absolute = [t](DailyBonusSaveData d) {
        if (d.lastClaimDay != -1) d.lastClaimDay += t;
        d.lastCheckDay += t;
        return d;
    };
    const DailyBonusSaveData saved = absolute(c.saved);
    // The state goes in as saved text, so the test also covers reading a record back.
    bonus->SetData(molvane::RecordToJson(saved).dump());
    bonus->CheckNewDay();
    const DailyBonusSaveData expected = absolute(c.afterCheck);
    EXPECT_EQ(bonus->Data().claimCount, expected.claimCount);
    EXPECT_EQ(bonus->Data().lastCheckDay, expected.lastCheckDay);
    // Compared with the saved value, not with an expected one: the check may move the check day
    // and the count, but must leave the last claim alone.
    EXPECT_EQ(bonus->Data().lastClaimDay, saved.lastClaimDay);
    EXPECT_EQ(bonus->IsClaimable(), c.claimable);
    // The data is marked as changed just when the check day moved, so a second check on the same
    // day causes no new save.
    EXPECT_EQ(bonus->DataChanged(), saved.lastCheckDay != t);
}

// {7, -1, -1} was last checked yesterday, so the check sets the count from 7 to 0. {7, -1, 0} was
// already checked today and keeps its 7. In {2, -1, 3} the last check lies three days ahead; it
// merely differs from today, so it is set to today and the count of 2 stays.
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
    // Day 1 holds 10 coins and 1 Freeze, doubled to 20 and 2.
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
    // Day 2 adds 20 * 2 = 40 coins to the 20 already paid, and 2 * 2 = 4 Freeze to the first 2.
    EXPECT_EQ(user->Coin(), coins + 20 + 40);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2 + 4);
    // The doubling must work on its own copy of the rewards; changing the table would make the
    // next cycle pay too much.
    EXPECT_EQ(bonus->Configs()[1].rewardConfig[0].amount, 20) << "the authored day is not changed";
}

TEST_F(DailyBonusTest, ThreeDaysThenFiveMissedPaysDayFour) {
    for (int day = 0; day < 3; ++day) {
        OpenAndClaim();
        NextDays(1);
    }
    // The loop has already moved the clock one day past the third claim, and these days come on
    // top.
    NextDays(4);
    const int32_t coins = user->Coin();
    OpenAndClaim();
    // The cycle goes on where it stopped: day 4 holds 40 coins, doubled to 80.
    EXPECT_EQ(user->Coin(), coins + 80);
    EXPECT_EQ(bonus->ClaimCount(), 4);
}

TEST_F(DailyBonusTest, AfterTheSeventhClaimTheNextDayPaysDayOne) {
    for (int day = 0; day < 7; ++day) {
        OpenAndClaim();
        NextDays(1);
    }
    // The clock already stands on the next day, but the count stays at 7 until the check inside
    // the next OpenAndClaim resets it. That claim then pays day 1 and brings the count to 1.
    EXPECT_EQ(bonus->ClaimCount(), 7);
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins + 20);
    EXPECT_EQ(bonus->ClaimCount(), 1);
}

// With no row for the day, the claim must not use the day up: the count stays at 0 and the bonus
// can still be claimed.
TEST_F(DailyBonusTest, AClaimOutsideTheTablePaysNothing) {
    bonus->SetConfigs({});  // a table that could not be read
    const int32_t coins = user->Coin();
    OpenAndClaim();
    EXPECT_EQ(user->Coin(), coins);
    EXPECT_EQ(bonus->ClaimCount(), 0);
    EXPECT_TRUE(bonus->IsClaimable());
}

// Two conditions are tested in turn: the stage must have reached 2, and the player must not have
// opened the popup himself.
TEST_F(DailyBonusTest, ThePopupIsOfferedFromStageTwoUntilThePlayerOpensItHimself) {
    EXPECT_FALSE(bonus->IsPopupShowable()) << "stage 1";
    user->SetStage(2);
    EXPECT_TRUE(bonus->IsPopupShowable());
    bonus->isSelfOpen = true;
    EXPECT_FALSE(bonus->IsPopupShowable());
}

// The popup on an injected clock: the cells of each day, today's claim and the day-7 cell.
class DailyBonusPopupTest : public metatest::PopupScene {
protected:
    DailyBonusPopupTest() : PopupScene(engine::DateTime(2024, 6, 10, 9, 0, 0)) {
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData(R"({"stage": 4})");
        bonus = main->AddComponent<DailyBonusManager>();
        std::vector<DailyBonusConfig> days = SevenDays();
        // Days 3 and 7 get a picture before the table is handed over. That makes day 3 the special
        // cell in the strings below, while day 7 has its own big cell.
        days[2].comboSprite = Utilities::LoadSprite("Image/Shop/icon_piggybank");
        days[6].comboSprite = Utilities::LoadSprite("Image/DailyBonus/combo_day7");
        bonus->SetConfigs(days);
        bonus->SetData("");
    }
    // The base is named because this function hides the base class's template of the same name.
    DailyBonusPopup* Open() { return PopupScene::Open<DailyBonusPopup>(); }
    // Days 1 to 6 as letters: N plain, S special (a day with a picture), lower case for today's
    // look, with "+" after a ticked day.
    static std::string Looks(const DailyBonusPopup* popup) {
        // Reads each cell's kind from its object name and its tick from the tick image. "N+N+sNNN"
        // means that days 1 and 2 are claimed, the special day 3 is today's, and days 4 to 6 are
        // still to come.
        std::string looks;
        engine::Transform* cells = popup->_cellContainer.get();
        for (int i = 0; i < cells->childCount(); ++i) {
            const engine::GameObject* cell = cells->GetChild(i)->gameObject();
            const std::string& name = cell->name();
            const bool special = name.find("Special") != std::string::npos;
            const bool active = name.find("Active") != std::string::npos;
            looks += active ? (special ? 's' : 'n') : (special ? 'S' : 'N');
            if (cell->GetComponent<DailyBonusItem>()->_imgTick->activeSelf()) looks += '+';
        }
        return looks;
    }

    UserData* user = nullptr;
    DailyBonusManager* bonus = nullptr;
};

// Claims through the manager with no bonus popup open, and expects the reward popup to list what
// was really paid: 10 coins doubled to 20, and 1 booster doubled to 2.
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

// Plays one cycle as a row of visits in the same scene, so each visit starts from what the one
// before it left behind.
TEST_F(DailyBonusPopupTest, AWeekOfVisitsThroughThePopup) {
    using engine::DateTime;
    struct Visit {
        const char* name;
        DateTime at;
        const char* looks;  // days 1 to 6 before the claim
        bool claimShown;
        bool day7Ticked;
        int coins;  // what the claim pays; 0: no claim
    };
    // Two visits lie 20 seconds apart across midnight: the date decides, not the hours passed. The
    // visit on 14 June follows a claim on the 11th and still goes on with day 3, 30 * 2 = 60
    // coins. Eight of the ten visits claim, which is the number of earned sources expected at the
    // end.
    const std::vector<Visit> visits{
        {"a new player", DateTime(2024, 6, 10, 9, 0, 0), "nNSNNN", true, false, 20},
        {"again the same evening", DateTime(2024, 6, 10, 23, 59, 50), "N+NSNNN", false, false, 0},
        {"just past midnight", DateTime(2024, 6, 11, 0, 0, 10), "N+nSNNN", true, false, 40},
        {"three days missed", DateTime(2024, 6, 14, 18, 0, 0), "N+N+sNNN", true, false, 60},
        {"day 4", DateTime(2024, 6, 15, 8, 0, 0), "N+N+S+nNN", true, false, 80},
        {"day 5", DateTime(2024, 6, 16, 8, 0, 0), "N+N+S+N+nN", true, false, 100},
        {"day 6", DateTime(2024, 6, 17, 8, 0, 0), "N+N+S+N+N+n", true, false, 120},
        {"day 7, in its big cell", DateTime(2024, 6, 18, 8, 0, 0), "N+N+S+N+N+N+", true, false, 140},
        {"the seventh claim's evening", DateTime(2024, 6, 18, 21, 0, 0), "N+N+S+N+N+N+", false, true, 0},
        {"the next day starts again", DateTime(2024, 6, 19, 8, 0, 0), "nNSNNN", true, false, 20},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        clock->SetLocalNow(v.at);
        // The red dot is switched on before each visit, so that the claim can be seen to clear it.
        RedDotManager::SetRedDotStatus(ERedDotType::HomeDailyRewardButton, true);
        DailyBonusPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Looks(popup), v.looks);
        // The live claim button and its inactive twin must be opposite, so one of them shows at
        // each visit.
        EXPECT_EQ(popup->_btnClaimAds->gameObject()->activeSelf(), v.claimShown);
        EXPECT_EQ(popup->_btnClaimAdsDeactive->activeSelf(), !v.claimShown);
        EXPECT_EQ(popup->_bigDailyBonus->_imgTick->activeSelf(), v.day7Ticked);
        const int32_t coins = user->Coin();
        if (v.claimShown) {
            // A double press pays once.
            TapButton(popup->_btnClaimAds.get());
            TapButton(popup->_btnClaimAds.get());
            StepSeconds(0.3f);
            EXPECT_EQ(Shown<DailyBonusPopup>(Define::UIName::DAILY_BONUS_POPUP), nullptr) << "it closes";
            EXPECT_FALSE(RedDotManager::GetRedDotStatus(ERedDotType::HomeDailyRewardButton));
            auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
            ASSERT_NE(reward, nullptr);
            // The reward popup is closed by hand, so that it is not still up when the next visit
            // begins.
            ui->Close(reward, false);
        } else {
            ui->Close(popup, false);
        }
        Step();
        // Measured after the popups are closed, so a payment made by closing them would be counted
        // too.
        EXPECT_EQ(user->Coin() - coins, v.coins);
    }
    // Every claim paid coins, earned as the daily bonus's.
    EXPECT_EQ(EarnedSources(), std::vector<std::string>(8, "daily_bonus"));
}

TEST_F(DailyBonusPopupTest, TheCellsShowTheAuthoredRewardsAndTheDaySevenPicture) {
    DailyBonusPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine::Transform* day2 = popup->_cellContainer->GetChild(1);
    DailyBonusItem* cell = day2->gameObject()->GetComponent<DailyBonusItem>();
    EXPECT_EQ(cell->_txtTitle->text(), "Day 2");
    EXPECT_FALSE(cell->_btnClaim->gameObject()->activeSelf()) << "the popup claims, not the cell";
    EXPECT_TRUE(cell->_btnClaimDeactive->activeSelf());
    ASSERT_EQ(cell->_iconGroup->childCount(), 3);
    // Gives the amount as text, or "-" when the label is switched off, so a hidden label is not
    // confused with an old text left in it.
    auto amount = [&](int i) {
        const auto* sub = cell->_iconGroup->GetChild(i)->gameObject()->GetComponent<DailyBonusSubItem>();
        return sub->_textAmount->gameObject()->activeSelf() ? sub->_textAmount->text() : std::string("-");
    };
    EXPECT_EQ(amount(0), "20") << "the authored amount, not the doubled one";
    EXPECT_EQ(amount(1), "2");
    EXPECT_EQ(amount(2), "-") << "a skin shows no amount";
    DailyBonusItem* day1 = popup->_cellContainer->GetChild(0)->gameObject()->GetComponent<DailyBonusItem>();
    EXPECT_EQ(day1->_iconGroup->GetChild(1)
                  ->gameObject()
                  ->GetComponent<DailyBonusSubItem>()
                  ->_textAmount->gameObject()
                  ->activeSelf(),
              false)
        << "one booster shows no amount";

    DailyBonusItem* day7 = popup->_bigDailyBonus.get();
    EXPECT_EQ(day7->_txtTitle->text(), "Day 7");
    ASSERT_NE(day7->_comboImage.get(), nullptr);
    EXPECT_EQ(day7->_comboImage->sprite(), bonus->Configs()[6].comboSprite);
    EXPECT_TRUE(day7->_comboImage->gameObject()->activeSelf());
    DailyBonusItem* day3 = popup->_cellContainer->GetChild(2)->gameObject()->GetComponent<DailyBonusItem>();
    EXPECT_EQ(day3->_comboImage->sprite(), bonus->Configs()[2].comboSprite);

    // A second opening rebuilds the cells: the same seven days, not twice as many.
    ui->Close(popup, false);
    Step();
    popup = Open();
    EXPECT_EQ(popup->_cellContainer->childCount(), 6);
    // Two icons, coins and boosters. The big cell is filled again at each opening, so its old
    // icons must be gone and not doubled.
    EXPECT_EQ(popup->_bigDailyBonus->_iconGroup->childCount(), 2);
}

// The callback is told about the claim and once more when the popup closes after it, so what is
// passed here must bear being called twice.
TEST_F(DailyBonusPopupTest, TheCallbackRunsAtTheClaimAndAgainAtTheClose) {
    int calls = 0;
    DailyBonusPopup* popup = DailyBonusPopup::Open([&] { ++calls; });
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.4f);
    TapButton(popup->_btnClaimAds.get());
    StepSeconds(0.3f);
    EXPECT_EQ(calls, 2);
}

// Reads the shipped table from the source tree instead of the rows made above, so a mistake in the
// data fails here.
TEST(DailyBonusArt, TheShippedDaySevenPictureIsAFile) {
    const std::filesystem::path data = std::filesystem::path(SHELFWISE_SOURCE_DIR) / "data";
    DailyBonusConfigSO days;
    engine::Resources::SetDataRoot(data.string());
    ASSERT_TRUE(days.Load(DailyBonusConfigSO::PATH));
    const auto checked = days.CheckedDays();
    ASSERT_EQ(checked.size(), 7u);
    EXPECT_TRUE(std::filesystem::exists(data / "Image/DailyBonus/combo_day7.png"));
}

// A table text, whether the bonus accepts it, and a part of the message that must be logged when
// it does not.
struct TableCase {
    const char* name;
    std::string text;
    bool opens;
    const char* reason;
};

class DailyBonusTable : public testing::TestWithParam<TableCase> {};

// Writes one row per number, in the given order. The text is longer than its opening bracket from
// the second row on, and that decides the comma: {1, 2} gives two rows with one comma between
// them.
std::string Days(std::initializer_list<int> numbers) {
    std::string text = "[";
    for (int n : numbers)
        text += (text.size() > 1 ? "," : "") + std::string(R"({"day":)") + std::to_string(n) +
                R"(,"rewards":"Currency-Coin-10"})";
    return text + "]";
}

// Loading succeeds in each case because the text is proper JSON; it is CheckedDays that turns a
// wrong table into an empty list. The log is captured before either of them runs, so the reason is
// not missed.
TEST_P(DailyBonusTable, TheBonusOpensOnlyWithSevenDaysInOrder) {
    DailyBonusConfigSO table;
    engine::LogCapture log;
    ASSERT_TRUE(table.LoadFromText(GetParam().text, "Configs/DailyBonusConfig"));
    EXPECT_EQ(table.CheckedDays().empty(), !GetParam().opens);
    if (!GetParam().opens) {
        EXPECT_TRUE(log.Contains(GetParam().reason));
    }
}

// The last case inserts a row right after the opening bracket, which makes seven rows of which the
// first has no rewards. In OutOfOrder the third row holds day 4, as the expected message says.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBonusTable,
    testing::Values(TableCase{"SevenDays", Days({1, 2, 3, 4, 5, 6, 7}), true, ""},
                    TableCase{"SixDays", Days({1, 2, 3, 4, 5, 6}), false, "expected 7 days"},
                    TableCase{"OutOfOrder", Days({1, 2, 4, 3, 5, 6, 7}), false, "row 3 is day 4"},
                    TableCase{"ADayWithoutReward", Days({1, 2, 3, 4, 5, 6}).insert(1, R"({"day":7},)"), false,
                              "at least one reward"}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(DailyBonusPopupTest, Screenshot) {
    // Two days claimed; today is day 3, the special one.
    bonus->SetData(
        nlohmann::json{{"claimCount", 2}, {"lastClaimDay", DailyBonusManager::Today() - 1}}.dump());
    // With two claims made and none today, day 3 is open, so the picture shows ticked, current and
    // coming cells together.
    ASSERT_NE(Open(), nullptr);
    StepSeconds(0.3f);
    Screenshot("daily_bonus_popup");
}

}  // namespace
