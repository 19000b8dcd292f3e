// The lucky spin wheel: win points into stored free spins, the daily ad spins, the draw, the turn
// of the wheel, and a spin that is paid and saved the moment it is spent.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/spinwheel/SpinWheelPopup.h"
#include "meta/spinwheel/SpinWheelSlotUI.h"
#include "services/ads/GameAds.h"
#include "services/notifications/GameNotification.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/meta/PopupSceneSupport.h"

namespace {

// Rates 10, 20, 30, 45, 60, 75, 90, 100; slot i pays 10 * (i + 1) coins, slot 3 a Strike booster
// and slot 5 a skin.
SpinWheelConfig Wheel(int32_t threshold = 5, int32_t adLimit = 5) {
    SpinWheelConfig wheel;
    // Rates are running upper bounds, not single chances. Slot 3, for example, takes the draws
    // from 31 to 45, because slot 2 ends at 30.
    const float rates[] = {10, 20, 30, 45, 60, 75, 90, 100};
    for (int i = 0; i < 8; ++i) {
        SlotData slot;
        slot.rate = rates[i];
        slot.reward = RewardData(RewardType::Currency, CurrencyType::Coin, 10 * (i + 1));
        wheel.config.push_back(slot);
    }
    // These replace the coin rewards set in the loop, so a draw can also land on a booster or a
    // skin.
    wheel.config[3].reward = RewardData(RewardType::Booster, BoosterType::Strike, 2, false);
    wheel.config[5].reward = RewardData(RewardType::Skin, std::string("3"), false);
    wheel.spinThreshold = threshold;
    wheel.dailyAdSpinLimit = adLimit;
    return wheel;
}

// A draw equal to a rate still belongs to that slot: 10 gives slot 0 and 11 gives slot 1. A draw
// of 46 is over 45 and within 60, so it gives slot 4. The draw 101 is above every rate and falls
// back to slot 0.
TEST(SpinWheelDraw, TheDrawLandsOnTheFirstSlotWhoseRateReachesIt) {
    const std::vector<SlotData> slots = Wheel().config;
    struct Case {
        int32_t draw, slot;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{46, 4}, Case{90, 6},
                          Case{91, 7}, Case{100, 7}, Case{101, 0}}) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(SpinWheelModel::SlotForDraw(slots, c.draw), c.slot);
    }
}

TEST(SpinWheelConfigCheck, AWheelItCannotRunWithIsRefused) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // changes only the wheel it is given.
        void (*change)(SpinWheelConfig&);
        const char* reason;  // empty: accepted
    };
    // Rates may repeat but not fall, and the last must reach 100, or the highest draws would find
    // no slot. The message counts slots from 1, so config[4] is reported as slot 5.
    const std::vector<Case> cases{
        {"the shipped shape", [](SpinWheelConfig&) {}, ""},
        {"seven slots", [](SpinWheelConfig& w) { w.config.pop_back(); }, "expected 8 slots, got 7"},
        {"nine slots", [](SpinWheelConfig& w) { w.config.push_back(w.config.back()); },
         "expected 8 slots, got 9"},
        {"a falling rate", [](SpinWheelConfig& w) { w.config[4].rate = 25; }, "slot 5 has the rate 25"},
        {"equal rates", [](SpinWheelConfig& w) { w.config[2].rate = 20; }, ""},
        {"the last under 100", [](SpinWheelConfig& w) { w.config[7].rate = 99.5f; }, "under 100"},
        {"a threshold of 0", [](SpinWheelConfig& w) { w.spinThreshold = 0; }, "spinThreshold is 0"},
        {"a negative threshold", [](SpinWheelConfig& w) { w.spinThreshold = -3; }, "spinThreshold is -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh valid wheel, so the one change is the only possible reason
        // for a refusal.
        SpinWheelConfig wheel = Wheel();
        c.change(wheel);
        const auto why = wheel.Refusal();
        if (std::string(c.reason).empty()) {
            EXPECT_FALSE(why) << *why;
        } else {
            ASSERT_TRUE(why);
            EXPECT_NE(why->find(c.reason), std::string::npos) << *why;
        }
    }
}

TEST(SpinWheelConfigCheck, TheFilesAreReadWithTheirSettings) {
    engine::LogCapture log;
    // The rates run 16, 28 and so on up to 8 * 12 + 4 = 100, which rise and end where the check
    // demands.
    std::string slots = "[";
    for (int i = 1; i <= 8; ++i)
        slots += (i > 1 ? "," : "") + std::string(R"({"rate":)") + std::to_string(i * 12 + 4) +
                 R"(,"reward":"Currency-Coin-10"})";
    slots += "]";
    // The threshold is given as quoted text and the limit as a number; both must be read as
    // integers.
    const auto wheel = SpinWheelConfigSO::Read(slots, R"({"spinThreshold": "4", "dailyAdSpinLimit": 3})");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->spinThreshold, 4);
    EXPECT_EQ(wheel->dailyAdSpinLimit, 3);
    EXPECT_EQ(wheel->config[7].rate, 100);
    EXPECT_EQ(wheel->config[0].reward.amount, 10);

    // The slots are the ones accepted above, so the threshold alone closes this wheel.
    EXPECT_FALSE(SpinWheelConfigSO::Read(slots, R"({"spinThreshold": 0})"));
    EXPECT_TRUE(log.Contains("Configs/SpinWheelConfig: spinThreshold is 0, under 1; the wheel is closed"));
    // This single slot would also fail the count of eight, so the log line is checked to show that
    // the double reward was noticed.
    EXPECT_FALSE(
        SpinWheelConfigSO::Read(R"([{"rate": 100, "reward": "Currency-Coin-1;Booster-Freeze-1"}])", "{}"));
    EXPECT_TRUE(log.Contains("a slot pays exactly one reward"));
}

// Puts the profile, the ads and the wheel manager on one object at a fixed morning, and replaces
// the random draw with nextDraw. Tests set a saved state, open the popup, tap a spin button and
// step time through the turn.
class SpinWheelTest : public metatest::PopupScene {
protected:
    SpinWheelTest() : PopupScene(engine::DateTime(2024, 6, 10, 9, 0, 0)) {
        engine::GameObject* main = engine::GameObject::Create("Main");
        user = main->AddComponent<UserData>();
        user->SetData("");
        main->AddComponent<GameAds>();
        wheel = main->AddComponent<SpinWheelManager>();
        wheel->SetConfig(Wheel());
        wheel->SetData("");
        // The lambda reads nextDraw when a spin asks for it, so a test can choose a new slot
        // before each tap.
        wheel->SetDraw([this] { return nextDraw; });
        KnowSound(Define::SoundName::SFX_SPIN_WHEEL);
    }
    void Saved(int32_t adSpins, int32_t resetDay, int32_t points, int32_t freeSpins) {
        // The values are filled in by position and all four are int32_t, so a changed field order
        // in SpinWheelSaveData would mix them up without a compile error.
        wheel->SetData(molvane::RecordToJson(SpinWheelSaveData{adSpins, resetDay, points, freeSpins}).dump());
    }
    // A whole number of days, in the same unit as the saved dailySpinResetTime, so tests can write
    // yesterday as Today() - 1.
    static int32_t Today() { return molvane::TimeUtils::GetCurrentTimeSpan(false).Days(); }
    SpinWheelPopup* Open() { return PopupScene::Open<SpinWheelPopup>(); }
    // The slot view nearest the pointer at the top of the wheel.
    static size_t TopSlot(const SpinWheelPopup* popup) {
        size_t top = 0;
        float best = -1e9f;
        for (size_t i = 0; i < popup->_slotUis.size(); ++i) {
            const float y = CentreOf(popup->_slotUis[i]->transform()).y;
            // The highest centre wins, and on a tie the earlier slot is kept.
            if (y > best) best = y, top = i;
        }
        return top;
    }

    UserData* user = nullptr;
    SpinWheelManager* wheel = nullptr;
    // Left at 0, a spin lands on slot 0.
    int32_t nextDraw = 0;
};

// Every 5 points turn into one free spin and the remainder is kept: 12 points give 2 spins and
// leave 2, and 3 + 2 points on top of 2 stored spins give 3 and leave 0.
TEST_F(SpinWheelTest, WinPointsBecomeStoredFreeSpinsAtTheThreshold) {
    struct Case {
        const char* name;
        int32_t points, freeSpins, add;
        int32_t pointsAfter, freeSpinsAfter;
    };
    const std::vector<Case> cases{
        {"four wins", 0, 0, 4, 4, 0},
        {"the fifth win", 4, 0, 1, 0, 1},
        {"twelve at once", 0, 0, 12, 2, 2},
        {"on top of stored spins", 3, 2, 2, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Red dots are static state, so one left by the previous case could hide a dot that was
        // not set.
        RedDotManager::Clear();
        Saved(0, -1, c.points, c.freeSpins);
        wheel->AddAccumulatedPoint(c.add);
        EXPECT_EQ(wheel->Data().pointsAccumulated, c.pointsAfter);
        EXPECT_EQ(wheel->SpinAccumulatedCount(), c.freeSpinsAfter);
        EXPECT_TRUE(wheel->DataChanged());
        // The dot and the notification's answer must both agree with the stored count after each
        // change.
        EXPECT_EQ(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton), c.freeSpinsAfter > 0);
        EXPECT_EQ(GameNotification::HaveFreeSpin(), c.freeSpinsAfter > 0);
    }
}

TEST_F(SpinWheelTest, FiveClaimedWinsThroughTheGameplayPortGiveOneFreeSpin) {
    // Single points must add up between calls, and the port must lead to the same manager the
    // fixture holds.
    for (int i = 0; i < 5; ++i) Port<ISpinWheelManager>()->AddAccumulatedPoint(1);
    EXPECT_EQ(wheel->SpinAccumulatedCount(), 1);
    EXPECT_EQ(wheel->Data().pointsAccumulated, 0);
    EXPECT_TRUE(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton));
}

// A stored free spin hides the ad button altogether. Without one the ad button shows even when the
// day's limit is used up, but then it cannot be clicked.
TEST_F(SpinWheelTest, ThePopupOffersTheFreeSpinElseTheAdSpinWithTodaysCount) {
    const int32_t t = Today();
    struct Case {
        const char* name;
        SpinWheelSaveData saved;
        bool free, ads, adsClickable;
        const char* text;
        int32_t resetDayAfter;
    };
    // The count goes back to 0 only when the saved day is before today. With 5 used yesterday the
    // text is 0/5, while a saved day of tomorrow keeps 3/5 and its own date. The first case keeps
    // yesterday's date because a free spin is offered and the ad count is not looked at.
    const std::vector<Case> cases{
        {"a stored free spin", {5, t - 1, 0, 2}, true, false, false, "2", t - 1},
        {"two ad spins today", {2, t, 0, 0}, false, true, true, "2/5", t},
        {"the day's last ad spin used", {5, t, 0, 0}, false, true, false, "5/5", t},
        {"a new day", {5, t - 1, 0, 0}, false, true, true, "0/5", t},
        {"the clock went back a day", {3, t + 1, 0, 0}, false, true, true, "3/5", t + 1},
        {"a first run", {0, -1, 0, 0}, false, true, true, "0/5", t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wheel->SetData(molvane::RecordToJson(c.saved).dump());
        SpinWheelPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_freeSpinButton->gameObject()->activeSelf(), c.free);
        EXPECT_EQ(popup->_adsSpinButton->gameObject()->activeSelf(), c.ads);
        if (c.free) {
            EXPECT_EQ(popup->_spinAccumulatedCountText->text(), c.text);
        }
        if (c.ads) {
            EXPECT_EQ(popup->_adsSpinButton->interactable(), c.adsClickable);
            EXPECT_EQ(popup->_adsProgressText->text(), c.text);
        }
        EXPECT_EQ(popup->LightState(), "LightSpin");
        EXPECT_EQ(wheel->Data().dailySpinResetTime, c.resetDayAfter)
            << "reset only when the ad spin is offered, and never by a clock that went back";
        // The popup is closed before the next case loads its record, so each case reads a newly
        // opened one.
        ui->Close(popup, true);
        Step();
    }
}

// Slot views and config entries share one index: view 0 shows 10 coins and view 3 the amount and
// icon of the booster.
TEST_F(SpinWheelTest, ThePopupShowsEachSlotsRewardWhereTheWheelPutsIt) {
    SpinWheelPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->_slotUis.size(), 8u);
    EXPECT_EQ(popup->_slotUis[0]->_amountText->text(), "10");
    EXPECT_EQ(popup->_slotUis[3]->_amountText->text(), "2");
    EXPECT_EQ(popup->_slotUis[3]->_image->sprite(), wheel->Config()->config[3].reward.icon);
}

TEST_F(SpinWheelTest, AFreeSpinIsPaidWhenSpentAndTheWheelEndsOnTheDrawnSlot) {
    Saved(0, Today(), 0, 1);
    user->SetData(R"({"coin": 100})");
    SpinWheelPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int spins = 0;
    auto token = SpinWheelManager::OnSpin.Add([&] { ++spins; });
    // 50 is above 45 and within 60, hence slot 4 and 100 + 50 = 150 coins.
    nextDraw = 50;  // slot 4: 50 coins
    TapButton(popup->_freeSpinButton.get());
    EXPECT_EQ(popup->_targetSlot, 4);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(wheel->SpinAccumulatedCount(), 0);
    // The balance is checked right after the tap, while the wheel has only begun to turn, so
    // payment cannot depend on the animation finishing.
    EXPECT_EQ(user->Coin(), 150) << "paid when the spin is spent";
    EXPECT_EQ(EarnedSources(), std::vector<std::string>{"lucky_spin"});
    EXPECT_FALSE(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton));
    EXPECT_EQ(Plays(Define::SoundName::SFX_SPIN_WHEEL), 1u);
    EXPECT_TRUE(popup->IsSpinning());
    EXPECT_EQ(popup->LightState(), "LightSpinning");
    // Both buttons are hidden during the turn, so a second spin cannot be started from them.
    EXPECT_FALSE(popup->_freeSpinButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_adsSpinButton->gameObject()->activeSelf());

    // The turn: out-cubic over 6.2 s from where the wheel stood to the slot's angle + 720.
    const float target = SpinWheelPopup::Angle[4] + 720;
    // About half of the 6.2 s. Out-cubic has then covered 1 - 0.5^3 = 0.875 of the way, measured
    // from 0 because this wheel has not turned before. The tolerance allows for the time falling
    // between frames.
    StepSeconds(3.1f - 2 * kFrame);
    EXPECT_NEAR(popup->WheelAngle(), target * 0.875f, 6.0f);
    TapButton(popup->_closeButton.get());
    EXPECT_NE(Shown<SpinWheelPopup>(Define::UIName::SPIN_WHEEL_POPUP), nullptr) << "input is blocked";
    EXPECT_EQ(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr) << "shown only after the turn";
    // Together with the first part this passes 6.2 s, so the turn has ended and the reward popup
    // is up.
    StepSeconds(3.2f);
    EXPECT_FALSE(popup->IsSpinning());
    EXPECT_FLOAT_EQ(popup->WheelAngle(), target);
    EXPECT_EQ(TopSlot(popup), 4u) << "the pointer stands over the drawn slot";
    EXPECT_EQ(popup->LightState(), "LightEndSpin");
    auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->Rewards().size(), 1u);
    EXPECT_EQ(reward->Rewards()[0].amount, 50);
    EXPECT_EQ(user->Coin(), 150) << "the reward popup shows, it does not pay again";
    // OnSpin is static and the handler refers to the local counter, so it must not stay registered
    // after this test.
    SpinWheelManager::OnSpin.Remove(token);

    // Closing the reward popup offers the next spin: the ad spin now.
    reward->OnOkButtonClick();
    // The only free spin is gone, so the ad spin takes its place without the test calling
    // RefreshUI.
    StepSeconds(2);
    EXPECT_TRUE(popup->_adsSpinButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->_adsProgressText->text(), "0/5");
}

// Two stored spins allow two turns in one popup. The first ends on slot 7, so the second has a
// start angle other than 0.
TEST_F(SpinWheelTest, TheNextTurnStartsWhereTheLastEndedAndTurnsForward) {
    Saved(0, Today(), 0, 2);
    SpinWheelPopup* popup = Open();
    nextDraw = 100;  // slot 7
    TapButton(popup->_freeSpinButton.get());
    StepSeconds(6.3f);
    EXPECT_EQ(TopSlot(popup), 7u);
    ui->Close(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), false);
    // The reward popup was closed by the test and not through its OK button, so the spin buttons
    // are brought back by hand.
    popup->RefreshUI();
    nextDraw = 0;  // slot 0: from 295 (mod 360) to 340 + 720
    TapButton(popup->_freeSpinButton.get());
    Step();
    // One frame into the turn the wheel must still be close to 295; a turn that started again from
    // 0 would fail the lower bound. The upper bound leaves 15 degrees for the first and fastest
    // frame.
    EXPECT_GE(popup->WheelAngle(), 295.0f);
    EXPECT_LT(popup->WheelAngle(), 310.0f);
    StepSeconds(6.3f);
    // Slot 0 stands at 340, and 340 + 720 = 1060. The two extra rounds keep the target ahead of
    // any start angle below 360, so the wheel never turns back.
    EXPECT_FLOAT_EQ(popup->WheelAngle(), 1060.0f);
    EXPECT_EQ(TopSlot(popup), 0u);
}

TEST_F(SpinWheelTest, AWheelClosedFromOutsideWhileTurningLeavesNoInputLockBehind) {
    Saved(0, Today(), 0, 2);
    SpinWheelPopup* popup = Open();
    TapButton(popup->_freeSpinButton.get());
    StepSeconds(1);
    // Despite its name, CanInteract returns true while input is blocked, so the lock is on here
    // and must be off after the close.
    ASSERT_TRUE(ui->CanInteract()) << "locked while the wheel turns";
    ui->Close(popup, false);  // as a menu opening closes every popup
    Step();
    EXPECT_FALSE(ui->CanInteract());
    // Long enough for the abandoned turn to have run out; its end must not open a reward popup
    // once the wheel is gone.
    StepSeconds(6);
    EXPECT_EQ(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), nullptr);
    EXPECT_EQ(wheel->SpinAccumulatedCount(), 1) << "the spin was spent, and paid, when it began";
    popup = Open();
    EXPECT_TRUE(popup->_freeSpinButton->gameObject()->activeSelf());
}

TEST_F(SpinWheelTest, AdSpinsCountTowardsTheDailyLimitAndNeverSpendFreeSpins) {
    Saved(4, Today(), 3, 0);
    // Read before the spin, so the check does not depend on how many boosters a new profile starts
    // with.
    const int32_t strikes = user->GetBoosterTypeAmount(BoosterType::Strike);
    SpinWheelPopup* popup = Open();
    // 40 is above 30 and within 45. This is the fifth and last ad spin of the day, and the 3
    // points must stay as they were.
    nextDraw = 40;  // slot 3: 2 Strike boosters
    TapButton(popup->_adsSpinButton.get());
    EXPECT_EQ(wheel->SpinAdsCount(), 5);
    EXPECT_EQ(wheel->Data().pointsAccumulated, 3);
    EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::Strike), strikes + 2);
    StepSeconds(6.3f);
    ui->Close(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), false);
    popup->RefreshUI();
    EXPECT_EQ(popup->_adsProgressText->text(), "5/5");
    EXPECT_FALSE(popup->_adsSpinButton->interactable());
    // An ad that answers after the day's limit was reached pays nothing.
    EXPECT_FALSE(wheel->SpendSpin(true, 0));
    // A refused spend leaves the count at the limit instead of moving past it.
    EXPECT_EQ(wheel->SpinAdsCount(), 5);
}

TEST_F(SpinWheelTest, ASkinSlotTurnsAndShowsAndIsPaidLikeEveryReward) {
    Saved(0, Today(), 0, 1);
    SpinWheelPopup* popup = Open();
    // 70 is above 60 and within 75.
    nextDraw = 70;  // slot 5: a skin
    TapButton(popup->_freeSpinButton.get());
    StepSeconds(6.3f);
    auto* reward = Shown<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Rewards()[0].rewardType, RewardPopupItem::Skin);
}

TEST_F(SpinWheelTest, AClosedWheelOffersNoSpinAndTurnsPointsIntoNone) {
    engine::LogCapture log;
    SpinWheelConfig broken = Wheel(0);
    // A refused config also removes the valid one set by the fixture, so Config() is null from
    // here on.
    EXPECT_FALSE(wheel->SetConfig(broken));
    EXPECT_TRUE(log.Contains("the wheel is closed"));
    EXPECT_EQ(wheel->Config(), nullptr);
    wheel->AddAccumulatedPoint(7);  // with a threshold of 0 this would never end
    EXPECT_EQ(wheel->SpinAccumulatedCount(), 0);
    SpinWheelPopup* popup = Open();
    // The popup still opens on a closed wheel, but with neither spin button.
    EXPECT_FALSE(popup->_freeSpinButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_adsSpinButton->gameObject()->activeSelf());
}

TEST_F(SpinWheelTest, TheRecordTravelsWithItsFieldNamesAndACloudImportChangesNothingElse) {
    Saved(2, 739000, 3, 1);
    // ordered_json keeps the fields in the order they were written, so the comparison covers the
    // order as well as the names and values.
    const auto saved = nlohmann::ordered_json::parse(wheel->ExportData());
    EXPECT_EQ(
        saved.dump(),
        R"({"todayAdSpinsCount":2,"dailySpinResetTime":739000,"pointsAccumulated":3,"spinAccumulatedCount":1})");
    EXPECT_EQ(wheel->Key(), "SpinWheelManager");
    // -1 is lower than any current day number, so the first ad offer counts as a new day.
    EXPECT_EQ(nlohmann::json::parse(wheel->GetDefaultData())["dailySpinResetTime"], -1);
    // The flag is cleared first, so the check below shows what ImportData alone does to it.
    wheel->SetDataChanged(false);
    // The import replaces the whole record: fields absent from the text return to their defaults,
    // so the day becomes -1 and not 739000. The changed flag and the red dot stay off, even though
    // four free spins arrive.
    wheel->ImportData(R"({"spinAccumulatedCount": 4})");
    EXPECT_EQ(wheel->SpinAccumulatedCount(), 4);
    EXPECT_EQ(wheel->Data().dailySpinResetTime, -1);
    EXPECT_FALSE(wheel->DataChanged());
    EXPECT_FALSE(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton));
}

// A game killed while the wheel turns: the save file on disk, which the next start reads, already
// holds the spin as spent and its reward paid.
class SpinWheelKillTest : public SpinWheelTest {
protected:
    SpinWheelKillTest() {
        // The device identifier and the folder are set before the save manager exists, and the
        // same identifier is needed later to read the file back.
        engine::Device::SetUniqueIdentifier(kDevice);
        engine::Application::SetPersistentDataPath(folder.path());
        engine::GameObject* saveObject = engine::GameObject::Create("Save");
        save = saveObject->AddComponent<molvane::SaveManager>();
        save->RegisterSaveData(user);
        save->RegisterSaveData(wheel);
        // Load runs after both modules are registered and before the test values are set, so it
        // cannot overwrite them.
        save->Load();
        user->SetData(R"({"coin": 100})");
        Saved(0, Today(), 2, 1);
        user->SetDataChanged(true);
        // Writes the starting state, one free spin and 100 coins, so later reads of the file show
        // what the spin itself saved.
        EXPECT_TRUE(save->Save());
    }
    ~SpinWheelKillTest() override {
        // The save object is destroyed while its folder still exists, since the folder member goes
        // away only after this body. The path is cleared last, so later tests do not write there.
        engine::Destroy(save->gameObject());
        Step();
        engine::Application::SetPersistentDataPath({});
    }
    // Reads the file anew on each call, so it reports what has been written and not what the
    // managers hold in memory.
    nlohmann::json OnDisk(const std::string& key) const {
        return savetest::SavedModule(
            savetest::ReadSaveFile(folder.path(), molvane::SaveManager::SAVE_NAME, kDevice), key);
    }
    static constexpr const char* kDevice = "spin-kill-device";
    savetest::TempFolder folder;
    molvane::SaveManager* save = nullptr;
};

TEST_F(SpinWheelKillTest, AfterARestartTheSpinIsSpentAndTheRewardIsInTheSave) {
    // Confirms the spin is on disk before the tap; without this, the 0 found later would prove
    // nothing.
    ASSERT_EQ(OnDisk("SpinWheelManager")["spinAccumulatedCount"], 1);
    SpinWheelPopup* popup = Open();
    nextDraw = 5;  // slot 0: 10 coins
    TapButton(popup->_freeSpinButton.get());
    // Two seconds into a turn of 6.2, well before the reward popup would open.
    StepSeconds(2);
    ASSERT_TRUE(popup->IsSpinning());
    // Killed here: nothing more is written. The next start reads this file.
    const nlohmann::json wheelRecord = OnDisk("SpinWheelManager");
    // The spent spin and the 100 + 10 coins must be in the file together; one without the other
    // would lose the reward or allow the spin to be used twice.
    EXPECT_EQ(wheelRecord["spinAccumulatedCount"], 0);
    EXPECT_EQ(wheelRecord["pointsAccumulated"], 2);
    EXPECT_EQ(OnDisk("UserData")["coin"], 110);
    // The next run's wheel reads it back as it was written.
    const SpinWheelSaveData next =
        molvane::ParseRecord<SpinWheelSaveData>(wheelRecord.dump(), "SpinWheelManager");
    EXPECT_EQ(next.spinAccumulatedCount, 0);
    EXPECT_EQ(next.dailySpinResetTime, Today());
}

}  // namespace

namespace {

TEST_F(SpinWheelTest, Screenshots) {
    // Uses the config loaded from the game's own files in place of the test wheel, so the pictures
    // show the real slots.
    wheel->SetConfig(*SpinWheelConfigSO::Load());
    Saved(2, Today(), 3, 0);
    SpinWheelPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Screenshot("spin_wheel_popup");
    // The first picture has no free spin stored. Adding one and refreshing switches the open popup
    // to the free button, which the tap below needs.
    Saved(2, Today(), 3, 1);
    popup->RefreshUI();
    nextDraw = 50;
    TapButton(popup->_freeSpinButton.get());
    // Slightly longer than the turn, so the reward popup is there to be closed before the second
    // picture.
    StepSeconds(6.4f);
    ui->Close(Shown<RewardPopup>(Define::UIName::REWARD_POPUP), false);
    Step(2);
    Screenshot("spin_wheel_after_spin");
}

}  // namespace
