// The player profile: its saved record, its events, the wallet with its analytics, and the daily
// reset on the day number of the synchronised clock.

#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/rewards/RewardData.h"
#include "tests/gameplay/LevelFlowFakes.h"

namespace {

// Members are built in declaration order, so the application and the fakes exist before the
// constructor body creates the component, and they are torn down in reverse. GoogleTest makes a
// new fixture for each test, so no profile carries over from one to the next.
class UserDataTest : public testing::Test {
protected:
    UserDataTest() { user = engine::GameObject::Create("Main")->AddComponent<UserData>(); }
    // The custom clock is set through a static call and would outlast the fixture. Restoring it
    // here also covers a test that ends early on a failed ASSERT.
    ~UserDataTest() override { molvane::TimeUtils::UseDeviceTimeNow(); }

    // A loaded profile with its changed flag cleared, as after a save.
    void Load(const std::string& text) {
        // Loading can itself mark the profile, for instance when it has to make up a name, so the
        // flag is cleared after SetData and not before. A later DataChanged() then tells only of
        // what the test did.
        user->SetData(text);
        user->SetDataChanged(false);
    }
    // dump() without an indent gives one line with no spaces, so comparing whole strings checks
    // the order of the fields as well as their values.
    std::string Saved() const { return user->GetData().dump(); }

    engine::Application app;
    flowtest::WiredFakes fakes;
    UserData* user = nullptr;
};

// Compared byte for byte with the written record, so it must keep the writer's field order and
// spacing. Every value differs from a new player's default except the two unclaimed amounts, which
// are zero so that loading adds nothing to the wallet.
constexpr const char* kWholeRecord =
    R"({"stage":42,"coin":1250,"star":318,"lastCheckDay":739000,"rateShowRemain":1,"levelShow":17,)"
    R"("winChestProgress":4,"adViewPerDays":7,"offersPopup":{"StarterPackStartTime":"2026-12-20T08:30:00"},)"
    R"("displayName":"Mira","claimedCollectionIdList":["2","5"],"boosterTypeAmountDic":{"Freeze":2,"Refresh":1,)"
    R"("StarAdder":3},"tutorialProgressDic":{"MATCH_THREE":true,"COMBO_BAR":false},"freeGiftAdsCount":2,)"
    R"("language":1,"unclaimedWinCoin":0,"unclaimedWinStar":0})";

TEST_F(UserDataTest, ANewPlayerGetsTheDefaultsARandomNameAndIsWrittenAtTheNextSave) {
    engine::Random::InitState(7);
    // SetData is called directly because Load would clear the flag that the last check reads.
    user->SetData("");
    const std::string text = Saved();
    const std::string name = user->DisplayName().value_or("");
    std::smatch match;
    // An ASSERT, since the number is read from the match groups next. regex_match has to cover the
    // whole name, so stray text before or after it fails too.
    ASSERT_TRUE(std::regex_match(name, match, std::regex("Player_([0-9]+)"))) << name;
    const long number = std::stol(match[1]);
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9999999);
    EXPECT_EQ(text,
              R"({"stage":1,"coin":0,"star":0,"lastCheckDay":-1,"rateShowRemain":2,"levelShow":3,)"
              R"("winChestProgress":0,"adViewPerDays":10,"offersPopup":{"StarterPackStartTime":null},)"
              R"("displayName":")" +
                  name +
                  R"(","claimedCollectionIdList":[],"boosterTypeAmountDic":{},"tutorialProgressDic":{},)"
                  R"("freeGiftAdsCount":0,"language":0,"unclaimedWinCoin":0,"unclaimedWinStar":0})");
    // The made-up name has to reach the save file, or the next start would draw a different one.
    EXPECT_TRUE(user->DataChanged());
}

TEST_F(UserDataTest, ARecordWrittenElsewhereLoadsWholeAndIsWrittenBackWhole) {
    engine::LogCapture log;
    Load(kWholeRecord);
    EXPECT_EQ(Saved(), kWholeRecord);
    EXPECT_FALSE(user->DataChanged()) << "a stored name is kept";
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Refresh), 1);
    // The record has no entry for Key; a missing booster reads as zero.
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Key), 0);
    EXPECT_TRUE(user->GetTutorialProgress(TutorialType::MATCH_THREE));
    EXPECT_FALSE(user->GetTutorialProgress(TutorialType::COMBO_BAR));
    EXPECT_TRUE(log.Lines().empty());
    // The cloud copy is the same text, and importing it gives the same record.
    EXPECT_EQ(user->ExportData(), kWholeRecord);
    // A different record goes in first, so the second import has to replace real differences and
    // cannot pass just because the profile already held the same values.
    user->ImportData(R"({"stage":3})");
    user->ImportData(kWholeRecord);
    EXPECT_EQ(Saved(), kWholeRecord);
}

TEST_F(UserDataTest, ACloudCopyThatCannotBeReadLeavesTheProfileAsItWas) {
    Load(kWholeRecord);
    // The brackets balance, so this is well-formed JSON, but it is nested 100000 deep where a
    // number belongs. The import has to turn it down without running out of stack.
    const std::string deep = R"({"stage":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The first copy is cut after 60 characters, which ends it inside the key that follows
    // lastCheckDay; the second has no text at all.
    for (const std::string& copy : {std::string(kWholeRecord).substr(0, 60), std::string(), deep}) {
        // A new capture for each copy, so that every refusal has to log its own message.
        engine::LogCapture log;
        user->ImportData(copy);
        EXPECT_EQ(Saved(), kWholeRecord) << copy.substr(0, 30);
        EXPECT_TRUE(log.Contains("[UserData] The copy to import could not be read"));
    }
}

// Counters hold at their limits instead of wrapping; the win chest holds its five wins.
TEST_F(UserDataTest, CountersSaturateAndTheWinChestStaysInItsRange) {
    // The coins start 647 below the int32 maximum and the stars 648 above the minimum, so a step
    // of 5000 would pass either limit. The stage and the Freeze count are already at the maximum.
    Load(R"({"stage":2147483647,"coin":2147483000,"star":-2147483000,"winChestProgress":9,)"
         R"("boosterTypeAmountDic":{"Freeze":2147483647}})");
    EXPECT_EQ(user->WinChestProgress(), Define::WIN_CHEST_NUMBER) << "a stored progress above the chest";
    user->StageUp();
    user->AddCoin(5000, "test");
    user->AddStar(-5000, "test");
    user->ModifyBoosterTypeAmount(BoosterType::Freeze, 3);
    user->ModifyWinChestProgress(1);
    EXPECT_EQ(user->Stage(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(user->Coin(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(user->Star(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(user->WinChestProgress(), Define::WIN_CHEST_NUMBER);
    // 5 - 20 would be -15; the progress stops at zero.
    user->ModifyWinChestProgress(-20);
    EXPECT_EQ(user->WinChestProgress(), 0);
}

// A win whose popup was never claimed (the game quit on it) pays its base payout at the next load,
// once.
TEST_F(UserDataTest, AnUnclaimedWinIsPaidOnceAtTheNextLoad) {
    Load(
        R"({"stage":8,"coin":100,"star":20,"displayName":"Ana","unclaimedWinCoin":50,"unclaimedWinStar":3})");
    // 100 + 50 coins and 20 + 3 stars: the payout is added to the stored wallet during the load
    // itself.
    EXPECT_EQ(user->Coin(), 150);
    EXPECT_EQ(user->Star(), 23);
    EXPECT_EQ(user->Stage(), 8);
    // Taken after the payout, so the text holds the raised wallet together with the zeroed
    // amounts. Had those stayed, each later load would pay again.
    const std::string saved = Saved();
    EXPECT_NE(saved.find(R"("unclaimedWinCoin":0,"unclaimedWinStar":0)"), std::string::npos) << saved;
    Load(saved);
    EXPECT_EQ(user->Coin(), 150) << "paid once";

    // The two calls must cancel out: if the kept win survived the clear, the reload below would
    // give 200 coins and 27 stars.
    user->KeepUnclaimedWin(50, 4);
    user->ClearUnclaimedWin();  // the claim pays it instead
    Load(Saved());
    EXPECT_EQ(user->Coin(), 150);
    EXPECT_EQ(user->Star(), 23);
}

TEST_F(UserDataTest, MissingFieldsKeepDefaultsUnknownOnesDoNoHarmAndNumbersNameEnumKeys) {
    engine::LogCapture log;
    // Enum keys may be numbers: 8 is read as Refresh, 0 as Freeze and 19 as HIDDEN_OBJECT. They
    // are written back as names, in the order in which they were read, and the unknown field is
    // dropped without a log line.
    Load(R"({"coin":80,"futureFeature":{"a":[1,2]},"boosterTypeAmountDic":{"8":4,"0":1},)"
         R"("tutorialProgressDic":{"19":true},"displayName":"Ana"})");
    EXPECT_EQ(
        Saved(),
        R"({"stage":1,"coin":80,"star":0,"lastCheckDay":-1,"rateShowRemain":2,"levelShow":3,)"
        R"("winChestProgress":0,"adViewPerDays":10,"offersPopup":{"StarterPackStartTime":null},)"
        R"("displayName":"Ana","claimedCollectionIdList":[],"boosterTypeAmountDic":{"Refresh":4,"Freeze":1},)"
        R"("tutorialProgressDic":{"HIDDEN_OBJECT":true},"freeGiftAdsCount":0,"language":0,)"
        R"("unclaimedWinCoin":0,"unclaimedWinStar":0})");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserDataTest, AnUnknownBoosterNameIsLeftOutAndNamedTheRestLoads) {
    engine::LogCapture log;
    // Two different faults: Laser is no known booster, while Key is known but its amount is text.
    // Each is logged once and skipped, and neither stops Freeze from loading.
    Load(R"({"displayName":"Ana","boosterTypeAmountDic":{"Freeze":2,"Laser":5,"Key":"x"}})");
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Key), 0);
    EXPECT_EQ(log.Count("Laser"), 1);
    EXPECT_EQ(log.Count("Key"), 1);
}

TEST_F(UserDataTest, AnEmptyStoredNameGetsANewOneAStoredNameIsNeverReplaced) {
    Load(R"({"displayName":""})");
    EXPECT_TRUE(std::regex_match(user->DisplayName().value_or(""), std::regex("Player_[0-9]+")));
    // Loaded over a profile that already has a generated name, so the stored name must win over
    // the one in memory.
    user->SetData(R"({"displayName":"Kim"})");
    EXPECT_EQ(user->DisplayName().value_or(""), "Kim");
}

TEST_F(UserDataTest, SettingAPropertyToItsValueRaisesNothingAndMarksNothing) {
    Load(kWholeRecord);
    int events = 0;
    // The event is static and the handler holds a reference to a local, so it must be removed
    // before the test returns.
    const auto a = UserData::OnUserStageChanged.Add([&](int32_t) { ++events; });
    user->SetStage(42);
    user->SetWinChestProgress(4);
    user->SetRateShowRemain(1);
    user->SetLevelShow(17);
    user->SetDisplayName(std::string("Mira"));
    user->SetFreeGiftAdsCount(2);
    user->SetAdViewsPerDay(7);
    user->SetLanguage(1);
    user->SetStarterPackStartTime(std::string("2026-12-20T08:30:00"));
    // "5" is already in the claimed list, so it is neither added twice nor counted as a change.
    user->AddToClaimedCollectionList("5");
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(user->DataChanged());
    EXPECT_EQ(Saved(), kWholeRecord);
    // The counterpart to the checks above: one real change raises one event, which proves that the
    // listener was connected all along.
    user->SetStage(43);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(user->DataChanged());
    UserData::OnUserStageChanged.Remove(a);
}

TEST_F(UserDataTest, EarningRaisesTheWalletEventsAndReportsTheSource) {
    Load(R"({"displayName":"Ana","coin":10,"star":5})");
    std::vector<std::string> seen;
    const auto c =
        UserData::OnUserCoinChanged.Add([&](int32_t v) { seen.push_back("coin " + std::to_string(v)); });
    // The flag is read inside the handler, so the entry records what a listener sees at the moment
    // the event is raised.
    const auto s = UserData::OnUserStarChanged.Add([&](int32_t v) {
        seen.push_back("star " + std::to_string(v) + (user->DataChanged() ? " marked" : " unmarked"));
    });
    user->AddCoin(40, "daily_bonus");
    user->AddStar(12, "win_claim_normal");
    // The events carry the new totals, 10 + 40 and 5 + 12, while the analytics below carry the
    // amounts earned, 40 and 12.
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 50", "star 17 marked"}));
    const auto earned = fakes.analytics.Named("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[0].dump(), R"({"virtual_currency_name":"Coin","value":40,"source":"daily_bonus"})");
    EXPECT_EQ(earned[1].dump(), R"({"virtual_currency_name":"Star","value":12,"source":"win_claim_normal"})");
    UserData::OnUserCoinChanged.Remove(c);
    UserData::OnUserStarChanged.Remove(s);
}

struct SpendCase {
    int32_t coins;
    int32_t amount;
    bool spent;
    int32_t after;
    // Kept apart from spent because the two differ when the amount is zero.
    bool marked;
};

class SpendCoinTest : public UserDataTest, public testing::WithParamInterface<SpendCase> {};

TEST_P(SpendCoinTest, SpendsOnlyCoinsThePlayerHas) {
    const SpendCase& c = GetParam();
    Load(R"({"displayName":"Ana","coin":)" + std::to_string(c.coins) + "}");
    EXPECT_EQ(user->SpendCoin(c.amount, "Buy_Skin_3"), c.spent);
    EXPECT_EQ(user->Coin(), c.after);
    EXPECT_EQ(user->DataChanged(), c.marked);
    const auto spent = fakes.analytics.Named("spend_virtual_currency");
    if (c.spent) {
        ASSERT_EQ(spent.size(), 1u);
        EXPECT_EQ(spent[0].dump(), R"({"virtual_currency_name":"Coin","value":)" + std::to_string(c.amount) +
                                       R"(,"item_name":"Buy_Skin_3"})");
    } else {
        // A refused purchase must not be reported as spending.
        EXPECT_TRUE(spent.empty());
    }
}

// The edges are one coin to spare, the exact balance and one coin short. Spending 0 succeeds and
// is reported but leaves the profile unmarked, as the balance is the same. A negative amount is
// refused, since taking -5 from 50 would give the player 55.
INSTANTIATE_TEST_SUITE_P(Cases, SpendCoinTest,
                         testing::Values(SpendCase{100, 99, true, 1, true},
                                         SpendCase{100, 100, true, 0, true},
                                         SpendCase{99, 100, false, 99, false},
                                         SpendCase{0, 1, false, 0, false}, SpendCase{50, 0, true, 50, false},
                                         SpendCase{50, -5, false, 50, false}));

struct ChestCase {
    int32_t before;
    int32_t amount;
    int32_t after;
    bool marked;
};

class WinChestTest : public UserDataTest, public testing::WithParamInterface<ChestCase> {};

TEST_P(WinChestTest, CountsTowardsAFullChestAndEmptiesIt) {
    const ChestCase& c = GetParam();
    Load(R"({"displayName":"Ana","winChestProgress":)" + std::to_string(c.before) + "}");
    user->ModifyWinChestProgress(c.amount);
    EXPECT_EQ(user->WinChestProgress(), c.after);
    EXPECT_EQ(user->DataChanged(), c.marked);
}

// The flag follows the stored value and not the call: 5 + 1 is held at 5 and marks nothing, nor
// does adding 0, while 5 - 5 empties the chest and does.
INSTANTIATE_TEST_SUITE_P(Cases, WinChestTest,
                         testing::Values(ChestCase{0, 1, 1, true}, ChestCase{4, 1, 5, true},
                                         ChestCase{5, 1, 5, false}, ChestCase{5, -5, 0, true},
                                         ChestCase{3, 0, 3, false}));

TEST_F(UserDataTest, BoostersCountFromZeroAndEveryChangeIsAnnounced) {
    Load(R"({"displayName":"Ana"})");
    int changes = 0;
    const auto t = UserData::OnUserBoosterChanged.Add([&] { ++changes; });
    // A change of zero still raises the event and creates an entry, which is why "Key":0 appears
    // in the saved text below.
    user->ModifyBoosterTypeAmount(BoosterType::Key, 0);
    user->ModifyBoosterTypeAmount(BoosterType::Freeze, 3);
    user->ModifyBoosterTypeAmount(BoosterType::Freeze, -1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Freeze), 2);
    // Reading an absent booster must not create an entry; the saved text checked next has no
    // Strike.
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), 0);
    EXPECT_NE(Saved().find(R"("boosterTypeAmountDic":{"Key":0,"Freeze":2})"), std::string::npos) << Saved();
    UserData::OnUserBoosterChanged.Remove(t);
}

TEST_F(UserDataTest, AddItemGrantsBoostersCoinsAndStarsAndNothingElse) {
    Load(R"({"displayName":"Ana"})");
    // Only the first three rewards have a balance in the profile. The Time, None and Shelf rewards
    // must pass without touching the wallet or calling the meta fake.
    user->AddItems(
        {RewardData(RewardType::Booster, BoosterType::Strike, 2, false),
         RewardData(RewardType::Currency, CurrencyType::Coin, 30),
         RewardData(RewardType::Currency, CurrencyType::Star, 4),
         RewardData(RewardType::Currency, CurrencyType::Time, 60),
         RewardData(RewardType::Currency, CurrencyType::None, 9), RewardData(RewardType::Shelf, 3)},
        "win_treak");
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), 2);
    EXPECT_EQ(user->Coin(), 30);
    EXPECT_EQ(user->Star(), 4);
    EXPECT_TRUE(fakes.meta.calls.empty());
}

// The Unix time of a moment, and the day number of 1970-01-01 counted from 0001-01-01.
constexpr int64_t kUnixDay = 86400;
constexpr int32_t kEpochDay = 719162;

struct NewDayCase {
    const char* name;
    int64_t unixTime;
    int64_t offset;        // the player's zone east of UTC, seconds
    int32_t lastCheckDay;  // as stored
    bool reset;
};

class CheckNewDayTest : public UserDataTest, public testing::WithParamInterface<NewDayCase> {};

TEST_P(CheckNewDayTest, ResetsTheDailyCountersOnTheFirstCheckOfALocalDay) {
    const NewDayCase& c = GetParam();
    // The clock is fixed before the load, so everything in the case sees the same moment and zone.
    molvane::TimeUtils::UseCustomTimeNow(c.unixTime, c.offset);
    Load(R"({"displayName":"Ana","freeGiftAdsCount":3,"adViewPerDays":2,"lastCheckDay":)" +
         std::to_string(c.lastCheckDay) + "}");
    user->CheckNewDay();
    // The offset is added before the division, so the day turns at the player's own midnight. At
    // 10:00 UTC, 15 hours east is already 01:00 of the next day, and 11 hours west is still 23:00
    // of the day before.
    const int32_t today = kEpochDay + static_cast<int32_t>((c.unixTime + c.offset) / kUnixDay);
    EXPECT_EQ(user->Data().lastCheckDay, c.reset ? today : c.lastCheckDay);
    EXPECT_EQ(user->FreeGiftAdsCount(), c.reset ? 0 : 3);
    EXPECT_EQ(user->AdViewsPerDay(), c.reset ? 10 : 2);
    EXPECT_EQ(user->DataChanged(), c.reset);
    // The reset also reaches the meta fake, with exactly one call; a check on the same day makes
    // none.
    EXPECT_EQ(fakes.meta.calls,
              c.reset ? std::vector<std::string>{"piggy bought=0"} : std::vector<std::string>{});
    // A second check on the same day changes nothing.
    user->SetDataChanged(false);
    user->CheckNewDay();
    EXPECT_FALSE(user->DataChanged());
}

// 2026-12-26 10:00 UTC is Unix 1798279200.
constexpr int64_t kMorning = 1798279200;
// 1798279200 / 86400 is 20813 whole days with 36000 seconds, or 10 hours, left over, so kDay is
// 719162 + 20813 = 739975.
constexpr int32_t kDay = kEpochDay + static_cast<int32_t>(kMorning / kUnixDay);

// Any difference from the stored day resets, not just a later day: with the clock a day back,
// today is 739974 against a stored 739975. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckNewDayTest,
    testing::Values(NewDayCase{"FirstCheckEver", kMorning, 0, -1, true},
                    NewDayCase{"SameDay", kMorning, 0, kDay, false},
                    NewDayCase{"NextDay", kMorning + kUnixDay, 0, kDay, true},
                    NewDayCase{"LocalMidnightPassedEastOfUtc", kMorning, 15 * 3600, kDay, true},
                    NewDayCase{"StillYesterdayWestOfUtc", kMorning, -11 * 3600, kDay - 1, false},
                    NewDayCase{"ClockMovedBackADay", kMorning - kUnixDay, 0, kDay, true}),
    [](const testing::TestParamInfo<NewDayCase>& info) { return info.param.name; });

}  // namespace
