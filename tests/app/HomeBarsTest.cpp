// The home screen's bars and widgets, the start-up popup chain and the starter pack, in the whole
// game with its shipped tables.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "home/HomeMenu.h"
#include "home/bars/HomeLeftSideBar.h"
#include "home/bars/HomeProgressFill.h"
#include "home/bars/HomeRightSideBar.h"
#include "home/bars/HomeTopBar.h"
#include "home/bars/HomeWinStreak.h"
#include "home/bars/SpinWheelHomeView.h"
#include "home/shop/BoosterItem.h"
#include "home/shop/ButtonDisccount.h"
#include "home/shop/StarterPackPopup.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/EventMartManager.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/reddot/RedDotManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/vip/VipMemberManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "platform/store/SimulatedPurchasePopup.h"
#include "platform/store/StoreLedger.h"
#include "services/iap/GameIAP.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

// The step that the tests here use for game time, so frame counts turn into seconds: 120 frames
// are 2 s, 10 frames about 0.17 s. Game time and the device clock are separate. The fake clock is
// moved by Advance, and a test that needs both to pass must move both.
constexpr float kFrame = 1.0f / 60.0f;

// Starts the whole game in its constructor, on a fake clock and a temporary data folder, and
// offers helpers that act as the player: open the home menu, tap, pay and close. The helpers step
// frames themselves, so when they return the game has had time to react. The fixture's members
// must be built before the constructor's body runs, because the body already uses the folder, the
// clock and the app.
class HomeBarsTest : public testing::Test {
protected:
    // `prepare` writes into the empty data folder before the game starts on it.
    explicit HomeBarsTest(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        // The default is an empty function, and calling an empty std::function throws, hence the
        // check.
        if (prepare) prepare(folder.path());
        // The fake clock starts at 10:00 on 10 March 2025, and it is installed before the game is
        // composed. The cases count from there: 5 hours later is still the same day, and a further
        // 24 hours is the next one.
        clock->SetLocalNow(engine::DateTime(2025, 3, 10, engine::DateTimeKind::Local).AddHours(10));
        engine::DeviceClock::Set(clock);
        GameComposition::Settings settings;
        settings.persistentDataPath = folder.path();
        // A fixed seed makes random draws repeat from run to run.
        settings.seed = 5;
        GameRoot::Options options;
        options.crashReports = false;
        // With world time left out, no outside answer can shift the dates that the cases set
        // through the fake clock.
        options.askWorldTime = false;
        GameRoot::AddEveryLayer(settings, options);
        game = GameComposition::Compose(settings);
        // Two seconds for start-up to finish before a test touches the game.
        app.StepFrames(120, kFrame);
        // The red dots are static state shared by the whole process. Clearing them after the
        // start-up frames also drops whatever those frames have marked, so a test sees the dots
        // set from here on.
        RedDotManager::Clear();
        using tessaro::localization::LocalizationManager;
        // The loader hands over an owning pointer of another static type; release() and the cast
        // pass the ownership to `texts_`. The cast is unchecked, so it relies on this loader
        // producing a LocalizationConfig.
        texts_.reset(static_cast<tessaro::localization::LocalizationConfig*>(
            tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
        // English is fixed because tests compare shown texts such as "Unlocks at level 8". The
        // manager receives a plain pointer while the fixture keeps the ownership.
        LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                              engine::SystemLanguage::English, texts_.get());
    }
    // Runs after a failed ASSERT as well, so the process-wide clock and data path are put back
    // whichever way a test ends.
    ~HomeBarsTest() override {
        engine::DeviceClock::Reset();
        engine::Application::SetPersistentDataPath({});
    }

    // Opens the home menu at `stage` with nothing of the chain due (unless the test sets it up).
    HomeMenu* GoHome(int stage, bool quiet = true) {
        // The stage and the rating counter are set before the menu opens, because the start-up
        // chain decides by them what to offer.
        game.user->SetStage(stage);
        // With no rating prompts remaining, the chain skips that popup at every stage.
        game.user->SetRateShowRemain(0);
        if (quiet) {
            // Marking the daily bonus as opened by the player keeps the chain from offering it.
            // The starter pack, the seasonal lesson and the VIP reward are not held back, so
            // callers at stage 8 and above may have to close the starter pack first.
            if (DailyBonusManager* daily = DailyBonusManager::I()) daily->isSelfOpen = true;
        }
        game.manager->BackToHomeMenu(nullptr);
        // Enough frames for the chain to show its first popup or, with nothing due, to reach the
        // Home tab.
        app.StepFrames(10, kFrame);
        return Shown<HomeMenu>(Define::UIName::HOME_MENU);
    }
    // Gives null both when the view is not shown and when it is of another class: `view` starts as
    // null, and dynamic_cast turns null or a mismatch into null. Callers therefore check the
    // pointer and need no separate IsShown.
    template <class T>
    T* Shown(const char* id) const {
        molvane::BaseUIView* view = nullptr;
        game.ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }
    bool IsShown(const char* id) const { return game.ui->IsSpecificViewShown(id); }
    // Returns the first T found under the menu, or null when there is none.
    template <class T>
    T* Part(HomeMenu* home) const {
        std::vector<T*> all = home->gameObject()->GetComponentsInChildren<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Presses the middle of the button through the input system instead of calling its handler, so
    // the press has to reach the button as a player's would; a popup lying over it can get in the
    // way. Down and up fall in different frames so that the game sees both. The fatal check leaves
    // only this helper, and the calling test goes on.
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 p = screentest::UiRig::CentreOf(button->transform());
        engine::Input::InjectPointerDown(p);
        app.Step(kFrame);
        engine::Input::InjectPointerUp(p);
        app.StepFrames(2, kFrame);
    }
    // Closes a shown view the way its own close button does.
    // Pays in the local store's payment dialog, or declines.
    void AnswerPayment(bool pay) {
        // The dialog gets five frames to appear after the purchase is asked for. The second after
        // the answer lets the result reach the purchase callback and the reward screens.
        app.StepFrames(5, kFrame);
        auto* dialog = Shown<platform::SimulatedPurchasePopup>(platform::SimulatedPurchasePopup::ID);
        ASSERT_NE(dialog, nullptr);
        Tap(pay ? dialog->BuyButton() : dialog->CancelButton());
        app.RunFor(1.0f, kFrame);
    }
    // A BasePopup is closed through its own CloseSelf, any other view through the UI manager by
    // its id. The 20 frames, a third of a second, let the closing finish and the start-up chain
    // move on, so another popup may be open when this returns.
    void CloseShown(const char* id) {
        if (auto* popup = Shown<BasePopup>(id))
            popup->CloseSelf(false);
        else
            game.ui->Close(std::string(id));
        app.StepFrames(20, kFrame);
    }

    // Shared with DeviceClock, which is given the same object; tests move the time through this
    // handle.
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>();
    // The tables, the folder and the app are declared ahead of `game`, so they exist before it and
    // are destroyed after it.
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Application app;
    GameComposition::Objects game;

private:
    // Owns the texts whose plain pointer the localization manager was given.
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts_;
};

TEST_F(HomeBarsTest, TheTopBarFollowsCoinsOpensTheShopAndItsPopups) {
    HomeMenu* home = GoHome(5);
    ASSERT_NE(home, nullptr);
    screentest::UiRig::Screenshot("home-bars-stage-5");
    HomeTopBar* top = Part<HomeTopBar>(home);
    ASSERT_NE(top, nullptr);
    // The amounts are noted first and compared as differences, so the test does not depend on what
    // a new player starts with.
    const int coins = game.user->Coin();
    const int stars = game.user->Star();
    game.user->AddCoin(250, "test");
    game.user->AddStar(7, "test");
    // The frames' values are read after two seconds, which leaves time for a running count to
    // arrive.
    app.RunFor(2.0f, kFrame);
    EXPECT_EQ(top->coinCurrencyFrame->Value(), coins + 250);
    EXPECT_EQ(top->starCurrencyFrame->Value(), stars + 7);
    EXPECT_FALSE(top->vipObject->activeSelf()) << "only members see the badge";

    Tap(top->coinCurrencyFrame->getMoreButton.get());
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop);

    Tap(top->settingButton.get());
    EXPECT_TRUE(IsShown(Define::UIName::SETTING_POPUP));
    // Each popup is closed before the next button is tapped, so that it does not cover the button.
    CloseShown(Define::UIName::SETTING_POPUP);
    Tap(top->accountButton.get());
    EXPECT_TRUE(IsShown(Define::UIName::ACCOUNT_POPUP));
    CloseShown(Define::UIName::ACCOUNT_POPUP);
}

// Opens home without the quiet setting, so the chain offers the daily bonus by itself. The player
// then opens it from the left bar, which sets `isSelfOpen`, and a second opening of the menu has
// to leave it alone although the claim is still due.
TEST_F(HomeBarsTest, TheLeftBarsDotsAreCurrentAndItsDailyBonusKeepsTheChainFromOfferingIt) {
    HomeMenu* home = GoHome(5, false);
    ASSERT_NE(home, nullptr);
    DailyBonusManager* daily = DailyBonusManager::I();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->IsClaimable()) << "a new player's first day";
    EXPECT_TRUE(IsShown(Define::UIName::DAILY_BONUS_POPUP)) << "the chain offers it";
    CloseShown(Define::UIName::DAILY_BONUS_POPUP);
    app.StepFrames(10, kFrame);
    EXPECT_TRUE(RedDotManager::GetRedDotStatus(ERedDotType::HomeDailyRewardButton));
    // The expected state is asked of the spin manager instead of being written down; with no
    // manager the dot is expected to be off.
    EXPECT_EQ(RedDotManager::GetRedDotStatus(ERedDotType::HomeLuckySpinButton),
              SpinWheelManager::I() && SpinWheelManager::I()->HaveFreeSpin());

    HomeLeftSideBar* left = Part<HomeLeftSideBar>(home);
    ASSERT_NE(left, nullptr);
    engine::GameObject* dot =
        left->_dailyRewardButton->gameObject()->transform()->Find("RedDot")->gameObject();
    EXPECT_TRUE(dot->activeSelf());
    Tap(left->_dailyRewardButton.get());
    EXPECT_TRUE(daily->isSelfOpen);
    EXPECT_TRUE(IsShown(Define::UIName::DAILY_BONUS_POPUP));
    CloseShown(Define::UIName::DAILY_BONUS_POPUP);

    // Back from a level in the same run: the claim is still due, but the chain leaves it alone.
    game.ui->Close(home);
    game.user->SetRateShowRemain(0);
    // The menu is reopened without touching `isSelfOpen`, so the missing popup below is the result
    // of the tap above and not of the test's own setup.
    game.manager->BackToHomeMenu(nullptr);
    app.StepFrames(10, kFrame);
    EXPECT_TRUE(daily->IsClaimable());
    EXPECT_FALSE(IsShown(Define::UIName::DAILY_BONUS_POPUP));
    // `home` was taken before the menu was closed and is still used here, which relies on the UI
    // manager showing the same menu object again.
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
}

// A stage and whether each of the two buttons opens its popup there. False means that the tap
// brings up the lock notice instead.
struct LockCase {
    int stage;
    bool starterOpens;
    bool piggyOpens;
};

TEST_F(HomeBarsTest, TheRightBarsButtonsOpenOrShowTheirLockNoticeByStage) {
    // The stages sit on both sides of each unlock: 2 and 3 for the piggy bank, 7 and 8 for the
    // starter pack.
    for (const LockCase c : {LockCase{2, false, false}, LockCase{3, false, true}, LockCase{7, false, true},
                             LockCase{8, true, true}}) {
        SCOPED_TRACE(c.stage);
        HomeMenu* home = GoHome(c.stage);
        ASSERT_NE(home, nullptr);
        // At stage 8 the chain has already offered the starter pack. It is closed here so that the
        // popup checked below comes from the tap.
        if (IsShown(Define::UIName::STARTER_PACK_POPUP)) CloseShown(Define::UIName::STARTER_PACK_POPUP);
        HomeRightSideBar* right = Part<HomeRightSideBar>(home);
        ASSERT_NE(right, nullptr);
        EXPECT_FALSE(right->_eventMartButton->gameObject()->activeSelf()) << "below stage 999999";
        EXPECT_FALSE(right->_btnVipMember->gameObject()->activeSelf());
        EXPECT_EQ(right->_starterPackNoticeText->text(), "Unlocks at level 8");
        EXPECT_EQ(right->_piggyBankNoticeText->text(), "Unlocks at level 3");

        Tap(right->_starterPackButton.get());
        EXPECT_EQ(IsShown(Define::UIName::STARTER_PACK_POPUP), c.starterOpens);
        // Popup and notice exclude each other: a tap gives exactly one of them.
        EXPECT_EQ(right->_goStarterPackNoticePanel->activeSelf(), !c.starterOpens);
        if (c.starterOpens) CloseShown(Define::UIName::STARTER_PACK_POPUP);
        Tap(right->_piggyBankButton.get());
        EXPECT_EQ(IsShown(Define::UIName::PIGGYBANK_POPUP), c.piggyOpens);
        EXPECT_EQ(right->_goPiggyBankNoticePanel->activeSelf(), !c.piggyOpens);
        if (c.piggyOpens) CloseShown(Define::UIName::PIGGYBANK_POPUP);
        // A notice lasts one second after its tap, so 1.2 s is enough for both to be gone.
        app.RunFor(1.2f, kFrame);
        EXPECT_FALSE(right->_goStarterPackNoticePanel->activeSelf());
        EXPECT_FALSE(right->_goPiggyBankNoticePanel->activeSelf());
        // The menu must be closed before the next case, so that its bars are set up again for the
        // new stage.
        game.ui->Close(home);
        app.StepFrames(2, kFrame);
    }
}

// The second tap comes 0.6 s after the first. At 1.2 s the first tap's second is over but the
// second tap's is not, so the notice must still be up; a timer left running from the first tap
// would have hidden it. Another 0.5 s makes 1.1 s since the second tap, and it is gone.
TEST_F(HomeBarsTest, ALockNoticeStaysUpUntilASecondAfterTheLastTap) {
    HomeMenu* home = GoHome(2);
    HomeRightSideBar* right = Part<HomeRightSideBar>(home);
    ASSERT_NE(right, nullptr);
    Tap(right->_piggyBankButton.get());
    app.RunFor(0.6f, kFrame);
    Tap(right->_piggyBankButton.get());
    app.RunFor(0.6f, kFrame);
    EXPECT_TRUE(right->_goPiggyBankNoticePanel->activeSelf()) << "1.2 s after the first tap";
    app.RunFor(0.5f, kFrame);
    EXPECT_FALSE(right->_goPiggyBankNoticePanel->activeSelf());
}

TEST_F(HomeBarsTest, APiggyBankAtItsMaximumShowsTheFullMarkerAndAPurchaseHidesTheStarterPack) {
    PiggyBankManager* piggy = PiggyBankManager::I();
    ASSERT_NE(piggy, nullptr);
    ASSERT_NE(piggy->Config(), nullptr);
    // The maximum comes from the shipped configuration, so the test keeps working when that number
    // is changed.
    const int max = piggy->Config()->maxAmount;
    HomeMenu* home = GoHome(5);
    HomeRightSideBar* right = Part<HomeRightSideBar>(home);
    ASSERT_NE(right, nullptr);
    // Both sides of the limit and a value beyond it. With a maximum of 100 the texts would be
    // "0/100", "99/100", "FULL" and "FULL".
    for (const int progress : {0, max - 1, max, max + 40}) {
        SCOPED_TRACE(progress);
        piggy->SetProgress(progress);
        // The progress is set directly on the manager, so the button is asked to redraw before it
        // is read.
        right->UpdatePiggyBankButton();
        const bool full = progress >= max;
        EXPECT_EQ(right->_goPiggyBankFull->activeSelf(), full);
        EXPECT_EQ(right->_piggyBankCounterText->text(),
                  full ? std::string("FULL") : std::to_string(progress) + "/" + std::to_string(max));
    }

    // A purchase hides the starter pack's button at once, and the bar listens once however often
    // the menu was opened.
    for (int i = 0; i < 3; ++i) {
        game.ui->Close(home);
        app.StepFrames(2, kFrame);
        // Three more openings. Were a listener added at each one, a single purchase would refresh
        // the bar several times.
        home = GoHome(5);
    }
    ASSERT_TRUE(right->_starterPackButton->gameObject()->activeSelf());
    // The count is taken after the last opening, so the difference below comes from the purchase
    // alone.
    const int before = right->refreshes;
    bool bought = false;
    // The result arrives through the callback once the dialog has been answered. `bought` is
    // captured by reference and has to outlive that answer.
    GameIAP::I()->PurchaseIAP(
        Define::IapID::STARTER_PACK, [&](bool ok) { bought = ok; }, "test");
    AnswerPayment(true);
    ASSERT_TRUE(bought);
    EXPECT_EQ(right->refreshes, before + 1);
    EXPECT_FALSE(right->_starterPackButton->gameObject()->activeSelf());
}

TEST_F(HomeBarsTest, TheWidgetsFillOverHalfASecondWithTheNumberCountingAlong) {
    HomeMenu* home = GoHome(5);
    HomeWinStreak* streak = Part<HomeWinStreak>(home);
    SpinWheelHomeView* spin = Part<SpinWheelHomeView>(home);
    ASSERT_NE(streak, nullptr);
    ASSERT_NE(spin, nullptr);
    WinStreakManager* manager = WinStreakManager::I();
    int32_t p = 0;
    int32_t t = 0;
    // GetProgress returns through its two arguments: the points so far and the points the next
    // milestone needs.
    manager->GetProgress(p, t);
    // With a target of 1 there would be no whole number between empty and full for the count to
    // pass through.
    ASSERT_GT(t, 1);
    EXPECT_EQ(streak->_progressText->text(), "0/" + std::to_string(t));

    // The points are set to the full target, and raising the event makes the widget redraw. The
    // text shows the final number at once, before the fill has moved; the later frames then count
    // it up along with the bar.
    manager->SetCurrentWinStreakPoint(t);
    WinStreakManager::OnReceiveWinStreakReward.Invoke();
    EXPECT_EQ(streak->_progressText->text(), std::to_string(t) + "/" + std::to_string(t)) << "at once";
    app.RunFor(0.25f, kFrame);
    // Halfway through the time the bar only has to be somewhere between its ends. The wide limits
    // leave the exact curve of the movement open.
    const float half = streak->_progressFiller->fillAmount();
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    // The shown number is the fill times the target, cut down to a whole number: a fill of 0.5
    // with a target of 5 gives 2.5 and shows "2/5".
    EXPECT_EQ(streak->_progressText->text(),
              std::to_string(static_cast<int>(half * static_cast<float>(t))) + "/" + std::to_string(t));
    // 0.25 s and 0.35 s make 0.6 s, just past the half second that the fill takes.
    app.RunFor(0.35f, kFrame);
    EXPECT_FLOAT_EQ(streak->_progressFiller->fillAmount(), 1.0f);
    EXPECT_EQ(streak->_progressText->text(), std::to_string(t) + "/" + std::to_string(t));

    // Each redraw restarts the fill from where the bar stands.
    spin->UpdateUI();
    app.RunFor(0.6f, kFrame);
    int32_t sp = 0;
    int32_t st = 0;
    SpinWheelManager::I()->GetProgress(sp, st);
    // After the fill has ended, the text must agree with what the manager reports.
    EXPECT_EQ(spin->_progressText->text(), std::to_string(sp) + "/" + std::to_string(st));
    EXPECT_EQ(spin->_remainText->text(), std::to_string(SpinWheelManager::I()->SpinAccumulatedCount()));
}

// Ratio is a static function, so this needs neither the game nor the fixture.
TEST(HomeProgressFillTest, TheFillIsKeptWithinZeroAndOne) {
    struct Case {
        int p, t;
        float ratio;
    };
    // 25 of 10 would be 2.5 and is held at 1, and -3 of 10 is held at 0. A target of 0 counts as
    // full, so 3 of 0 gives 1.
    for (const Case c : {Case{0, 10, 0}, Case{5, 10, 0.5f}, Case{10, 10, 1}, Case{25, 10, 1}, Case{-3, 10, 0},
                         Case{3, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.p) + "/" + std::to_string(c.t));
        EXPECT_FLOAT_EQ(HomeProgressFill::Ratio(c.p, c.t), c.ratio);
    }
}

TEST_F(HomeBarsTest, TheChestTooltipShowsTheNextMilestone) {
    HomeMenu* home = GoHome(5);
    HomeWinStreak* streak = Part<HomeWinStreak>(home);
    ASSERT_NE(streak, nullptr);
    // The tap goes to the chest button itself, and the reward detail popup is the answer expected
    // from it.
    Tap(streak->_btnChest.get());
    EXPECT_TRUE(IsShown(Define::UIName::REWARD_DETAIL_POPUP));
}

TEST_F(HomeBarsTest, WithNothingDueTheChainReachesTheHomeTabWithinAFewFrames) {
    game.user->SetStage(5);
    game.user->SetRateShowRemain(0);
    DailyBonusManager::I()->isSelfOpen = true;
    // The menu is opened here directly, because GoHome would already run ten frames and let the
    // chain finish before the tab is changed.
    game.manager->BackToHomeMenu(nullptr);
    auto* home = Shown<HomeMenu>(Define::UIName::HOME_MENU);
    ASSERT_NE(home, nullptr);
    // Moving to the Shop tab first makes the final check mean something: the chain itself has to
    // bring the menu back to Home, here within eight frames.
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
    app.StepFrames(8, kFrame);
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
}

TEST_F(HomeBarsTest, TheChainOffersOnePopupAtATimeInItsOrder) {
    // Stage 8, a daily claim due, the rating prompt's defaults, two milestones' worth of points.
    WinStreakManager* streak = WinStreakManager::I();
    int32_t p = 0;
    int32_t t = 0;
    streak->GetProgress(p, t);
    // Points equal to the target reach the milestone, which makes the streak's reward popup due in
    // this opening.
    streak->SetCurrentWinStreakPoint(t);
    game.user->SetRateShowRemain(2);
    game.user->SetStage(8);
    game.manager->BackToHomeMenu(nullptr);
    auto* home = Shown<HomeMenu>(Define::UIName::HOME_MENU);
    ASSERT_NE(home, nullptr);
    // The menu stays on the Shop tab for as long as the chain is busy, so the tab tells in each
    // round whether the chain has ended.
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
    const char* order[] = {Define::UIName::RATING_POPUP, Define::UIName::DAILY_BONUS_POPUP,
                           Define::UIName::REWARD_POPUP, Define::UIName::STARTER_PACK_POPUP};
    for (const char* id : order) {
        SCOPED_TRACE(id);
        app.StepFrames(10, kFrame);
        // Compares pointers, not texts. That works because `id` and `other` are both taken from
        // the same array, so exactly one of the four is expected to be shown.
        for (const char* other : order) EXPECT_EQ(IsShown(other), other == id) << other;
        EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop);
        if (std::string(id) == Define::UIName::RATING_POPUP) {
            // The prompt notes the stage at which it appeared and uses up one of the two that
            // remained.
            EXPECT_EQ(game.user->LevelShow(), 8);
            EXPECT_EQ(game.user->RateShowRemain(), 1);
        }
        if (std::string(id) == Define::UIName::REWARD_POPUP) {
            EXPECT_TRUE(Shown<RewardPopup>(id)->Rewards().size() > 0);
        }
        // Closing a popup is what lets the chain continue. The frames run here and at the top of
        // the loop give the next popup time to open.
        CloseShown(id);
    }
    app.StepFrames(10, kFrame);
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
    EXPECT_EQ(streak->CurrentWinStreakReward(), 1);
}

// Members get the VIP reward as the chain's last popup, once a calendar day.
TEST_F(HomeBarsTest, TheVipStepRewardsMembersOnceADay) {
    HomeMenu* home = GoHome(5);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(IsShown(Define::UIName::REWARD_POPUP)) << "not a member";
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
    bool bought = false;
    GameIAP::I()->PurchaseIAP(
        Define::IapID::VIP_MEMBER, [&](bool ok) { bought = ok; }, "test");
    AnswerPayment(true);
    ASSERT_TRUE(bought);

    // `advanceHours` is added to the clock before the opening, on top of the earlier cases' hours.
    struct Opening {
        const char* when;
        int advanceHours;
        bool rewarded;
    };
    // The openings fall at 10:00, at 15:00 on the same day, and at 15:00 on the next day. The last
    // two are 24 hours apart and on different dates, so a new reward is due.
    for (const Opening o : {Opening{"first opening as a member", 0, true}, Opening{"same day", 5, false},
                            Opening{"next day", 24, true}}) {
        SCOPED_TRACE(o.when);
        game.ui->Close(home);
        app.StepFrames(2, kFrame);
        clock->Advance(engine::TimeSpan::FromHours(o.advanceHours));
        // Read after the membership was paid for and before the menu opens, so a gain can only
        // come from this opening.
        const int coins = game.user->Coin();
        home = GoHome(5);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(Part<HomeTopBar>(home)->vipObject->activeSelf()) << "members see the badge";
        if (o.advanceHours == 0) screentest::UiRig::Screenshot("home-bars-vip-member");
        // Set to Shop after the chain has had its ten frames in GoHome. While the reward popup is
        // open the tab must stay there, and closing the popup must bring Home back.
        HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
        app.StepFrames(10, kFrame);
        ASSERT_EQ(IsShown(Define::UIName::REWARD_POPUP), o.rewarded);
        if (!o.rewarded) {
            EXPECT_EQ(game.user->Coin(), coins);
            continue;
        }
        // The coins are already in the profile while the popup is still open; closing it is not
        // what grants them.
        EXPECT_GT(game.user->Coin(), coins);
        EXPECT_FALSE(Shown<RewardPopup>(Define::UIName::REWARD_POPUP)->Rewards().empty());
        app.StepFrames(30, kFrame);
        EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop) << "the chain waits for the reward popup";
        CloseShown(Define::UIName::REWARD_POPUP);
        EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
    }
}

// A reward popup still on screen when the VIP step begins (here the starter pack's, bought from
// the chain) keeps the step from claiming; the next opening claims.
TEST_F(HomeBarsTest, AStarterPacksRewardOnScreenPutsTheVipClaimOffToTheNextOpening) {
    bool bought = false;
    // The membership is bought before the menu opens, so today's VIP reward is due when the chain
    // gets to its last step.
    GameIAP::I()->PurchaseIAP(
        Define::IapID::VIP_MEMBER, [&](bool ok) { bought = ok; }, "test");
    AnswerPayment(true);
    ASSERT_TRUE(bought);
    VipMemberManager* vip = VipMemberManager::I();
    ASSERT_NE(vip, nullptr);
    // Stage 8 makes the chain offer the starter pack ahead of the VIP step, and the pack is then
    // bought from inside the chain.
    HomeMenu* home = GoHome(8);
    auto* pack = Shown<StarterPackPopup>(Define::UIName::STARTER_PACK_POPUP);
    ASSERT_NE(pack, nullptr);
    Tap(pack->_btnBuy->_btnBuy.get());
    AnswerPayment(true);
    ASSERT_TRUE(IsShown(Define::UIName::REWARD_POPUP));
    app.StepFrames(10, kFrame);
    // This tells whose reward popup is on screen: the VIP claim is still open, so it belongs to
    // the starter pack.
    EXPECT_TRUE(vip->CanClaimDaily()) << "not claimed at this opening";
    CloseShown(Define::UIName::REWARD_POPUP);
    EXPECT_FALSE(IsShown(Define::UIName::REWARD_POPUP));
    EXPECT_TRUE(vip->CanClaimDaily()) << "the step ended without waiting for the popup";
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);

    game.ui->Close(home);
    app.StepFrames(2, kFrame);
    // The clock has not moved, so this is the same day's claim. The pack is owned by now and no
    // longer offered, which leaves the VIP reward as the popup to come.
    GoHome(8);
    EXPECT_TRUE(IsShown(Define::UIName::REWARD_POPUP)) << "the next opening claims it";
    EXPECT_FALSE(vip->CanClaimDaily());
}

// `eventHoursLeft` counts from the fake clock's time when the case begins, and a negative value
// means that the event has already ended. `alreadyDone` is the stored lesson progress before the
// menu opens.
struct LessonCase {
    const char* name;
    int stage;
    double eventHoursLeft;
    bool alreadyDone;
    bool shown;
};

// The seasonal lesson comes from stage 10 while the event runs, until it is done; the chain waits
// for its last page and then goes on to the VIP step and the Home tab.
TEST_F(HomeBarsTest, TheSeasonalLessonStepOpensFromItsSecondPageAndTheChainGoesOnAfterIt) {
    ChristmasEventManager* event = ChristmasEventManager::I();
    ASSERT_NE(event, nullptr);
    bool bought = false;
    // With a membership the VIP popup follows the lesson, a visible sign that the chain went on.
    GameIAP::I()->PurchaseIAP(
        Define::IapID::VIP_MEMBER, [&](bool ok) { bought = ok; }, "test");
    AnswerPayment(true);
    ASSERT_TRUE(bought);
    for (const LessonCase c :
         {LessonCase{"stage 9", 9, 72, false, false}, LessonCase{"the event is over", 10, -1, false, false},
          LessonCase{"already done", 10, 72, true, false}, LessonCase{"due", 10, 72, false, true}}) {
        SCOPED_TRACE(c.name);
        // The end date is set before the clock moves a day ahead. With 72 hours given, 48 are left
        // when the menu opens; with -1 the event has been over for 25 hours.
        event->SetEventEndDate(engine::DeviceClock::Now().AddHours(c.eventHoursLeft));
        // Written in every case, true or false, so that nothing carries over from the case before.
        game.user->ModifTutorialProgress(TutorialType::CHRISTMAS_EVENT, c.alreadyDone);
        // Tomorrow's VIP reward is due at every opening.
        clock->Advance(engine::TimeSpan::FromHours(24));
        HomeMenu* home = GoHome(c.stage);
        ASSERT_NE(home, nullptr);
        HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
        // All these stages are past 8, so the chain may stop at the starter pack first; the lesson
        // can come only after that is closed.
        if (IsShown(Define::UIName::STARTER_PACK_POPUP)) CloseShown(Define::UIName::STARTER_PACK_POPUP);
        app.StepFrames(10, kFrame);
        auto* lesson = Shown<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
        ASSERT_EQ(lesson != nullptr, c.shown);
        if (lesson) {
            // Steps count from 0, so 1 is the second page.
            EXPECT_EQ(lesson->_currentStep, 1) << "opened from home, not from the next-stage popup";
            // Fatal, because the next line reads the second entry.
            ASSERT_GT(lesson->_tutorials.size(), 1u);
            EXPECT_TRUE(lesson->_tutorials[1]->activeSelf());
            EXPECT_FALSE(IsShown(Define::UIName::REWARD_POPUP)) << "one popup at a time";
            // Page by page to the last; its confirmation ends the lesson and closes it for good.
            while (Shown<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT)) {
                // The view is looked up again on every turn, so the lesson is not pressed once it
                // has closed. Until then the chain has to wait, which keeps the menu on the Shop
                // tab.
                EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop);
                lesson->OnClickNextStep();
                app.StepFrames(20, kFrame);
            }
            EXPECT_TRUE(game.user->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT));
            app.StepFrames(10, kFrame);
        }
        EXPECT_TRUE(IsShown(Define::UIName::REWARD_POPUP)) << "the VIP step follows";
        CloseShown(Define::UIName::REWARD_POPUP);
        EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
        game.ui->Close(home);
        app.StepFrames(2, kFrame);
    }
}

// `secondsLeft` is measured from the fake clock's present; a negative value puts the end of the
// event in the past.
struct MartCase {
    const char* name;
    int stage;
    double secondsLeft;
    const char* counter;  // none: the button is hidden
};

// The event mart's button shows from stage 999999 while the event runs, counting its time left by
// the device clock; when the count ends the button goes.
TEST_F(HomeBarsTest, TheEventMartButtonCountsTheEventsTimeLeft) {
    ChristmasEventManager* event = ChristmasEventManager::I();
    ASSERT_NE(event, nullptr);
    // With the lesson marked as done, the running event does not make the chain open it over the
    // home menu.
    game.user->ModifTutorialProgress(TutorialType::CHRISTMAS_EVENT, true);
    constexpr int kMart = EventMartManager::EVENT_MART_UNLOCK_STAGE;
    // From a day up the text gives days and hours and drops the rest, so 2 days, 3 hours and 59
    // seconds read "2d 3h". Below a day it is hours, minutes and seconds: 11045 s are 3 h, 4 min
    // and 5 s, shown as "03:04:05".
    for (const MartCase c : {MartCase{"below its stage", kMart - 1, 86400, nullptr},
                             MartCase{"the event is over", kMart, -60, nullptr},
                             MartCase{"days left", kMart, 2 * 86400 + 3 * 3600 + 59, "2d 3h"},
                             MartCase{"under a day", kMart, 3 * 3600 + 4 * 60 + 5, "03:04:05"}}) {
        SCOPED_TRACE(c.name);
        event->SetEventEndDate(engine::DeviceClock::Now().AddSeconds(c.secondsLeft));
        HomeMenu* home = GoHome(c.stage);
        ASSERT_NE(home, nullptr);
        if (IsShown(Define::UIName::STARTER_PACK_POPUP)) CloseShown(Define::UIName::STARTER_PACK_POPUP);
        HomeRightSideBar* right = Part<HomeRightSideBar>(home);
        // Redrawn on request, so the text is read right after being worked out from the event's
        // end date.
        right->UpdateEventMartButton();
        EXPECT_EQ(right->_eventMartButton->gameObject()->activeSelf(), c.counter != nullptr);
        if (c.counter) {
            EXPECT_EQ(right->_eventMartCounterText->text(), c.counter);
        }
        game.ui->Close(home);
        app.StepFrames(2, kFrame);
    }

    // Five seconds left: the count follows the game's seconds and the button goes at its end.
    event->SetEventEndDate(engine::DeviceClock::Now().AddSeconds(5));
    HomeMenu* home = GoHome(kMart);
    if (IsShown(Define::UIName::STARTER_PACK_POPUP)) CloseShown(Define::UIName::STARTER_PACK_POPUP);
    HomeRightSideBar* right = Part<HomeRightSideBar>(home);
    // The frames run while opening the menu did not move the fake clock, so all five seconds are
    // still left and the count starts from them here.
    right->UpdateEventMartButton();
    EXPECT_EQ(right->_eventMartCounterText->text(), "00:00:05");
    // The extra 0.05 s puts the reading just behind the second tick, where 5 has gone down to 3.
    // Only frames pass and the device clock stands still.
    app.RunFor(2.05f, kFrame);
    EXPECT_EQ(right->_eventMartCounterText->text(), "00:00:03");
    EXPECT_TRUE(right->_eventMartButton->gameObject()->activeSelf());
    // 2.05 s and 3.5 s make 5.55 s, beyond the end of the count.
    app.RunFor(3.5f, kFrame);
    EXPECT_FALSE(right->_eventMartButton->gameObject()->activeSelf());
}

// The stored rating state and the stage before an opening, then whether the prompt appears and
// what the state must be afterwards.
struct RateCase {
    int remain, levelShow, stage;
    bool shown;
    int remainAfter, levelShowAfter;
};

TEST_F(HomeBarsTest, TheRatingPromptComesAtStageThreeAndThreeStagesLater) {
    // With two prompts remaining, the first comes once the stage reaches `levelShow`, here 3. With
    // one remaining, it comes three stages after that: 3 + 3 = 6, so stage 5 is still too early.
    // With none remaining it stays away, even at stage 20. An opening without the prompt leaves
    // both numbers as they were.
    for (const RateCase c :
         {RateCase{2, 3, 1, false, 2, 3}, RateCase{2, 3, 2, false, 2, 3}, RateCase{2, 3, 3, true, 1, 3},
          RateCase{1, 3, 5, false, 1, 3}, RateCase{1, 3, 6, true, 0, 3}, RateCase{0, 3, 20, false, 0, 3}}) {
        SCOPED_TRACE(c.stage);
        game.user->SetStage(c.stage);
        game.user->SetRateShowRemain(c.remain);
        game.user->SetLevelShow(c.levelShow);
        // Keeps the daily bonus out of the chain in every round.
        DailyBonusManager::I()->isSelfOpen = true;
        game.manager->BackToHomeMenu(nullptr);
        app.StepFrames(10, kFrame);
        EXPECT_EQ(IsShown(Define::UIName::RATING_POPUP), c.shown);
        EXPECT_EQ(game.user->RateShowRemain(), c.remainAfter);
        EXPECT_EQ(game.user->LevelShow(), c.levelShowAfter);
        if (c.shown) CloseShown(Define::UIName::RATING_POPUP);
        // The menu is closed so that the next case opens it afresh and the chain starts over.
        game.ui->Close(std::string(Define::UIName::HOME_MENU));
        app.StepFrames(2, kFrame);
    }
}

// The stored start is given either as an age in seconds or as literal text. With neither, nothing
// is stored, as for a new player.
struct CycleCase {
    const char* name;
    std::optional<double> storedSecondsAgo;  // none: nothing stored
    const char* storedText;                  // used when set
    const char* timerAtOpen;
    bool newCycleStored;
};

TEST_F(HomeBarsTest, TheStarterPacksCountdownFollowsItsStoredStart) {
    // Taken once: the fake clock does not move during the loop, so a newly stored start must equal
    // this time exactly.
    const engine::DateTime now = engine::DeviceClock::Now();
    // A cycle lasts 24 hours, or 86400 s. A start 86370 s ago leaves 30 s, and one 3600 s ago
    // leaves 23 hours. A start two days back has run out and begins a new cycle, as does a text
    // that cannot be read as a date.
    for (const CycleCase c :
         {CycleCase{"first opening", std::nullopt, nullptr, "24:00:00", true},
          CycleCase{"half a minute left", 86370.0, nullptr, "00:00:30", false},
          CycleCase{"two days later", 2 * 86400.0, nullptr, "24:00:00", true},
          CycleCase{"an hour in", 3600.0, nullptr, "23:00:00", false},
          CycleCase{"unreadable", std::nullopt, "10/03/2025 7:00 PM", "24:00:00", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> stored;
        if (c.storedSecondsAgo)
            stored = (now - engine::TimeSpan::FromSeconds(*c.storedSecondsAgo)).ToString();
        else if (c.storedText)
            stored = c.storedText;
        game.user->SetStarterPackStartTime(stored);
        // Opened directly by its id, without the home menu, after the stored start has been set.
        game.ui->Open(Define::UIName::STARTER_PACK_POPUP);
        app.StepFrames(5, kFrame);
        auto* popup = Shown<StarterPackPopup>(Define::UIName::STARTER_PACK_POPUP);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_timer->text(), c.timerAtOpen);
        // A new cycle stores the present time; a running one must leave the stored text exactly as
        // it was.
        if (c.newCycleStored)
            EXPECT_EQ(game.user->StarterPackStartTime(), now.ToString());
        else
            EXPECT_EQ(game.user->StarterPackStartTime(), stored);
        CloseShown(Define::UIName::STARTER_PACK_POPUP);
    }

    // Half a minute left: it counts down, and at 0 a new cycle begins.
    game.user->SetStarterPackStartTime((now - engine::TimeSpan::FromSeconds(86370)).ToString());
    game.ui->Open(Define::UIName::STARTER_PACK_POPUP);
    app.StepFrames(2, kFrame);
    auto* popup = Shown<StarterPackPopup>(Define::UIName::STARTER_PACK_POPUP);
    // Clock and frames advance together, one second at a time. Ten of the thirty seconds pass,
    // which leaves "00:00:20".
    for (int s = 0; s < 10; ++s) {
        clock->Advance(engine::TimeSpan::FromSeconds(1));
        app.RunFor(1.0f, kFrame);
    }
    EXPECT_EQ(popup->_timer->text(), "00:00:20");
    // 10 s and 21 s make 31 s, one more than was left. The clock jumps in one go and then stands
    // still while the frames run, so the new start can be compared with the present time below.
    clock->Advance(engine::TimeSpan::FromSeconds(21));
    app.RunFor(21.5f, kFrame);
    EXPECT_EQ(game.user->StarterPackStartTime(), engine::DeviceClock::Now().ToString());
    // The frames run past the end of the old cycle, so the new countdown may already have ticked
    // once.
    EXPECT_TRUE(popup->_timer->text() == "24:00:00" || popup->_timer->text() == "23:59:59")
        << popup->_timer->text();
}

TEST_F(HomeBarsTest, TheStarterPackShowsItsBundleSellsOnceAndAfterwardsIsNoLongerOffered) {
    HomeMenu* home = GoHome(8);
    ASSERT_NE(home, nullptr);
    auto* popup = Shown<StarterPackPopup>(Define::UIName::STARTER_PACK_POPUP);
    ASSERT_NE(popup, nullptr) << "the chain offers it from stage 8";
    app.RunFor(0.5f, kFrame);
    screentest::UiRig::Screenshot("starter-pack-popup");
    // Checked before the bundle's amounts are read through it.
    ASSERT_NE(popup->starterPackData, nullptr);
    EXPECT_EQ(popup->_txtCoinAmount->text(), std::to_string(popup->starterPackData->reward.coin));
    size_t shownRows = 0;
    // The popup has a fixed list of rows and shows as many as the bundle has boosters, so the
    // visible ones are counted.
    for (BoosterItem* row : popup->_lstBoosterItem) shownRows += row->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownRows, popup->starterPackData->reward.boosters.size());
    // Each booster is a pair of kind and amount, and the first row shows the first pair's amount.
    EXPECT_EQ(popup->_lstBoosterItem.front()->_txtAmount->text(),
              "x" + std::to_string(popup->starterPackData->reward.boosters.front().second));

    const int coins = game.user->Coin();
    // A declined payment leaves the offer open with the notice.
    Tap(popup->_btnBuy->_btnBuy.get());
    AnswerPayment(false);
    EXPECT_TRUE(IsShown(Define::UIName::NOTICE_POPUP));
    EXPECT_TRUE(IsShown(Define::UIName::STARTER_PACK_POPUP));
    EXPECT_EQ(game.user->Coin(), coins);
    // The notice has to go before the buy button is tapped a second time.
    CloseShown(Define::UIName::NOTICE_POPUP);
    Tap(popup->_btnBuy->_btnBuy.get());
    AnswerPayment(true);
    // Measured against the coins noted before both attempts, so the declined one must have paid
    // nothing and the second exactly one bundle.
    EXPECT_EQ(game.user->Coin(), coins + popup->starterPackData->reward.coin);
    EXPECT_TRUE(IsShown(Define::UIName::REWARD_POPUP));
    EXPECT_FALSE(IsShown(Define::UIName::STARTER_PACK_POPUP));
    EXPECT_TRUE(GameIAP::I()->IsAlreadyPurchased(Define::IapID::STARTER_PACK));
    CloseShown(Define::UIName::REWARD_POPUP);

    game.ui->Close(home);
    app.StepFrames(2, kFrame);
    // Stage 9 is past the unlock at stage 8, so the missing offer and button follow from the
    // purchase.
    home = GoHome(9);
    EXPECT_FALSE(IsShown(Define::UIName::STARTER_PACK_POPUP));
    EXPECT_FALSE(Part<HomeRightSideBar>(home)->_starterPackButton->gameObject()->activeSelf());
}

// The store's ledger from an earlier run: the starter pack paid for, and then the game stopped
// before the purchase reached the popup (pending), or the game's own data were lost since
// (completed, as after a reinstall).
class StarterPackPaidEarlier : public HomeBarsTest {
protected:
    // The lambda goes to the base fixture as `prepare`, so the ledger is on disk before the game
    // starts. At that point this class is not yet constructed, and the lambda uses nothing but the
    // folder and `state`. The stream is a temporary, closed at the end of its statement, so the
    // file is complete when the game reads it.
    explicit StarterPackPaidEarlier(const char* state)
        : HomeBarsTest([state](const std::filesystem::path& folder) {
              std::ofstream(folder / platform::StoreLedger::FILE_NAME)
                  << R"({"nextTransaction": 2, "transactions": [{"transactionId": "LOCAL.1.a", )"
                  << R"("productId": "starterpack", "storeProductId": "shelfwise.starterpack", )"
                  << R"("kind": "NonConsumable", "state": ")" << state << R"("}]})";
          }) {}

    // The part of a player's goods that is compared before and after: coins and freeze boosters.
    // The output operator lets GoogleTest print both numbers when a comparison fails.
    struct Wealth {
        int coins;
        int freeze;
        bool operator==(const Wealth&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Wealth& w) {
            return out << w.coins << " coins, " << w.freeze << " freeze";
        }
    };
    Wealth Now() const { return {game.user->Coin(), game.user->GetBoosterTypeAmount(BoosterType::Freeze)}; }
    // Adds one starter pack to a copy of `w`, with the amounts taken from the product's own data.
    // Boosters other than freeze are passed over, since Wealth does not count them.
    Wealth Plus(Wealth w) const {
        const auto* pack =
            dynamic_cast<const IAPData*>(GameIAP::I()->GetIAPProductSO(Define::IapID::STARTER_PACK));
        w.coins += pack->reward.coin;
        for (const auto& [kind, n] : pack->reward.boosters)
            if (kind == BoosterType::Freeze) w.freeze += n;
        return w;
    }
    // The answer comes through the callback within the five frames. It must be true even for a
    // restore that pays nothing more.
    void Restore() {
        bool restored = false;
        GameIAP::I()->RestorePurchases([&](bool ok) { restored = ok; });
        app.StepFrames(5, kFrame);
        EXPECT_TRUE(restored);
    }
};

// TEST_F needs a fixture that can be built without arguments, so each ledger state gets its own
// type.
struct PaidAtStart : StarterPackPaidEarlier {
    PaidAtStart() : StarterPackPaidEarlier("pending") {}
};
struct PaidBeforeAReinstall : StarterPackPaidEarlier {
    PaidBeforeAReinstall() : StarterPackPaidEarlier("completed") {}
};

// A payment the game never granted is granted when the store delivers it at the next start; the
// offer is over, and restores afterwards pay nothing.
TEST_F(PaidAtStart, TheStarterPackIsGrantedOnceAndNoLongerOffered) {
    // The test has done nothing yet: the purchase must already be known from the start-up frames
    // of the fixture.
    ASSERT_TRUE(GameIAP::I()->IsAlreadyPurchased(Define::IapID::STARTER_PACK));
    const Wealth granted = Now();
    // Only the coins are compared with a single bundle here; the checks after the restores compare
    // the freeze boosters too.
    EXPECT_EQ(granted.coins, Plus({0, 0}).coins) << "a new player has no coins of his own";
    Restore();
    Restore();
    EXPECT_EQ(Now(), granted);
    // Stage 8 is where the pack would otherwise be offered, so its absence comes from the
    // purchase.
    HomeMenu* home = GoHome(8);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(IsShown(Define::UIName::STARTER_PACK_POPUP));
    EXPECT_FALSE(Part<HomeRightSideBar>(home)->_starterPackButton->gameObject()->activeSelf());
}

// A restore brings the pack back with its bundle, once, and ends the offer at once: the bar hides
// its button and the next opening of the home menu does not offer it.
TEST_F(PaidBeforeAReinstall, ARestoreEndsTheOfferAndPaysTheBundleOnce) {
    HomeMenu* home = GoHome(8);
    ASSERT_NE(home, nullptr);
    // A completed transaction is not delivered at start-up as a pending one is, so until a restore
    // the game still offers the pack.
    ASSERT_TRUE(IsShown(Define::UIName::STARTER_PACK_POPUP)) << "nothing is known of the payment yet";
    CloseShown(Define::UIName::STARTER_PACK_POPUP);
    HomeRightSideBar* right = Part<HomeRightSideBar>(home);
    ASSERT_TRUE(right->_starterPackButton->gameObject()->activeSelf());
    // Noted just before the first restore, as the base for both comparisons.
    const Wealth before = Now();
    Restore();
    EXPECT_TRUE(GameIAP::I()->IsAlreadyPurchased(Define::IapID::STARTER_PACK));
    EXPECT_EQ(Now(), Plus(before));
    // The menu has stayed open since before the restore, so the bar must have hidden the button
    // without being reopened.
    EXPECT_FALSE(right->_starterPackButton->gameObject()->activeSelf());
    Restore();
    // Compared with the same starting amounts as before, so a second payment would show up as two
    // bundles.
    EXPECT_EQ(Now(), Plus(before)) << "a second restore pays nothing";
    game.ui->Close(home);
    app.StepFrames(2, kFrame);
    GoHome(9);
    EXPECT_FALSE(IsShown(Define::UIName::STARTER_PACK_POPUP));
}

}  // namespace
