// The home screen: its tabs and their one event, the play button's way into a level through the
// stage-ready popup and its level-start boosters, and the level screen's banner.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/LevelBoosterButton.h"
#include "gameplay/screens/StageReadyPopup.h"
#include "gameplay/startup/MainManager.h"
#include "gameplay/tutorial/TutorialLevelBooster.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "home/HomeMenu.h"
#include "home/leaderboard/LeaderboardTab.h"
#include "home/tabs/HomeBottomBarButton.h"
#include "home/tabs/HomeTab.h"
#include "meta/collection/CollectionTab.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/home/ComposedGameFixture.h"

namespace {

// Drives the fully composed game through button taps and counted frames, then reads the result
// from the widgets, the profile, the timer and the save file. Most tests start with GoHome, which
// sets the stage and returns to the menu. Shown then finds an open view by its id, and All and
// ButtonOf find widgets inside the menu. Opening, closing and loading are spread over frames, so
// the steps between a tap and its check are part of each test.
class HomeMenuTest : public hometest::ComposedGameFixture {
protected:
    // The lesson is closed first so that it does not lie over the home screen. English is set
    // because tests compare literal texts such as "Level 13".
    HomeMenuTest() : ComposedGameFixture(6) {
        // The new player's first lesson, which the level screen showed with level 1.
        game.ui->Close(std::string(Define::UIName::TUTORIAL_MATCH_THREE));
        UseEnglishTexts();
    }

    // Serves as lookup and as check. The bool of the lookup is not used: view starts as null, and
    // the cast gives null for a null view and for a view of another type.
    template <class T>
    T* Shown(const char* id) const {
        molvane::BaseUIView* view = nullptr;
        game.ui->IsSpecificViewShown(id, view);
        return dynamic_cast<T*>(view);
    }
    // The stage is set before the menu opens, so the menu is filled from it: 13 gives "Level 13"
    // on the play button. Returns null when the menu is not showing after ten frames, so callers
    // assert the result before using it.
    HomeMenu* GoHome(int stage) {
        game.user->SetStage(stage);
        game.manager->BackToHomeMenu(nullptr);
        app.StepFrames(10, kFrame);
        return Shown<HomeMenu>(Define::UIName::HOME_MENU);
    }
    // The true asks for inactive children as well. Without it the pages of tabs that are not
    // selected would be missing from the result.
    template <class T>
    static std::vector<T*> All(HomeMenu* home) {
        return home->gameObject()->GetComponentsInChildren<T>(true);
    }
    // Returns null when no button carries the tab. Callers use the result unchecked, so ask only
    // for tabs that have a button in the bottom bar.
    static HomeBottomBarButton* ButtonOf(HomeMenu* home, HomeTabType tab) {
        for (HomeBottomBarButton* b : All<HomeBottomBarButton>(home))
            if (b->currentTabType == tab) return b;
        return nullptr;
    }
};

TEST_F(HomeMenuTest, ReturningFromALevelOpensTheCachedMenuOnTheHomeTabOnceLoadingHasClosed) {
    HomeMenu* home = GoHome(7);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
    // Leaves the menu on Shop, so that a later return to Home can be told from a tab that never
    // changed.
    Tap(ButtonOf(home, HomeTabType::Shop)->button.get());
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop);

    // Back from a level while a loading view is up: the Home tab comes when it has closed.
    game.ui->Close(home);
    // Stands in for a level in play, with the loading view opened over it.
    game.ui->Open(Define::UIName::GAMEPLAY_MENU);
    game.ui->Open(Define::UIName::LOADING_UI);
    app.StepFrames(3, kFrame);
    game.manager->BackToHomeMenu(nullptr);
    app.StepFrames(10, kFrame);
    EXPECT_EQ(Shown<HomeMenu>(Define::UIName::HOME_MENU), home) << "the cached menu";
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Shop) << "waits for the loading view";
    game.ui->Close(std::string(Define::UIName::LOADING_UI), true);
    // The menu gets a few frames to notice that the loading view has gone before the tab is
    // checked.
    app.StepFrames(5, kFrame);
    EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
}

TEST_F(HomeMenuTest, TheBottomButtonsSwitchTabsThroughTheOneEvent) {
    HomeMenu* home = GoHome(7);
    ASSERT_NE(home, nullptr);
    std::vector<LeaderboardTab*> rankings = All<LeaderboardTab>(home);
    std::vector<CollectionTab*> collections = All<CollectionTab>(home);
    ASSERT_EQ(rankings.size(), 1u);
    ASSERT_EQ(collections.size(), 1u);
    // A tab never shown still hears the event.
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Collection);
    // No button was tapped here: the event alone has to switch the pages.
    EXPECT_TRUE(collections[0]->collectionTab->activeSelf());
    EXPECT_FALSE(rankings[0]->root->activeSelf());

    // Home comes twice on purpose: tapping the tab that is already selected must keep its button
    // selected and its page showing.
    for (const HomeTabType tab : {HomeTabType::Shop, HomeTabType::Skin, HomeTabType::Collection,
                                  HomeTabType::Leaderboard, HomeTabType::Home, HomeTabType::Home}) {
        SCOPED_TRACE(static_cast<int>(tab));
        Tap(ButtonOf(home, tab)->button.get());
        // Checked before a frame is stepped, so the current tab has to change within the tap
        // itself.
        EXPECT_EQ(home->CurrentTabType(), tab);
        app.StepFrames(2, kFrame);
        screentest::UiRig::Screenshot("home-tab-" + std::to_string(static_cast<int>(tab)));
        int selected = 0;
        for (HomeBottomBarButton* b : All<HomeBottomBarButton>(home)) {
            EXPECT_EQ(b->selectGroup->activeSelf(), b->currentTabType == tab);
            // One of the two groups shows, never both and never neither.
            EXPECT_NE(b->selectGroup->activeSelf(), b->deselectGroup->activeSelf());
            selected += b->selectGroup->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(selected, 1);
        // Exactly one content root shows.
        int visible = 0;
        visible += rankings[0]->root->activeSelf() ? 1 : 0;
        visible += collections[0]->collectionTab->activeSelf() ? 1 : 0;
        for (HomeTab* h : All<HomeTab>(home)) visible += h->homeTabPanel->activeSelf() ? 1 : 0;
        EXPECT_LE(visible, 1);
        // Shop and Skin have no content root among those counted, so visible is 0 for them and 1
        // for the other three tabs.
        EXPECT_EQ(visible == 1, tab == HomeTabType::Home || tab == HomeTabType::Leaderboard ||
                                    tab == HomeTabType::Collection);
    }
}

// The menu opens on its Home tab: while the start-up popups come one by one (the daily bonus of a
// new day first), no other tab's page shows behind them.
TEST_F(HomeMenuTest, BehindTheStartUpPopupsOnlyTheHomeTabShows) {
    // GoHome is not used because it steps ten frames before returning, and a wrong page could
    // flash up and vanish in them.
    game.user->SetStage(7);
    game.manager->BackToHomeMenu(nullptr);
    HomeMenu* home = nullptr;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        app.Step(kFrame);
        // Once found, the menu is kept, so the later frames are checked whatever opens over it.
        if (!home) home = Shown<HomeMenu>(Define::UIName::HOME_MENU);
        if (!home) continue;
        EXPECT_EQ(home->CurrentTabType(), HomeTabType::Home);
        for (CollectionTab* c : All<CollectionTab>(home))
            EXPECT_FALSE(c->collectionTab->activeSelf()) << "the Collection page shows";
        for (LeaderboardTab* r : All<LeaderboardTab>(home))
            EXPECT_FALSE(r->root->activeSelf()) << "the ranking shows";
    }
    // Without this the test would pass when the menu never opened, as each frame would have been
    // skipped.
    ASSERT_NE(home, nullptr);
}

// Follows a booster from choice to payment: chosen in the popup, in effect during the level, and
// one fewer in the save file after the win.
TEST_F(HomeMenuTest, PlayOpensTheStageReadyPopupWhoseChosenBoostersArePaidAtTheLevelsEnd) {
    HomeMenu* home = GoHome(13);
    ASSERT_NE(home, nullptr);
    HomeTab* tab = All<HomeTab>(home).front();
    EXPECT_EQ(tab->levelButtonText->text(), "Level 13");
    // Makes sure there are clocks to choose, whatever the lesson gives.
    game.user->ModifyBoosterTypeAmount(BoosterType::ExtraTime, 3);
    // Read before the popup opens, so that the lesson's gift shows as the difference.
    const int starsBefore = game.user->GetBoosterTypeAmount(BoosterType::StarAdder);

    Tap(tab->playButton.get());
    auto* ready = Shown<StageReadyPopup>(Define::UIName::STAGE_READY_POPUP);
    ASSERT_NE(ready, nullptr);
    // The lesson of the unlocked level-start boosters runs over the popup and gives three of each.
    app.StepFrames(5, kFrame);
    // One tap for each page, ending early once the lesson is gone. The bound of eight keeps a
    // lesson that never closes from hanging the test; the check after the loop then fails instead.
    for (int page = 0; page < 8; ++page) {
        auto* lesson = Shown<TutorialLevelBooster>(Define::UIName::TUTORIAL_LEVEL_BOOSTER);
        if (!lesson) break;
        Tap(lesson->_btnNextStep.get());
        app.StepFrames(30, kFrame);
    }
    EXPECT_FALSE(Shown<TutorialLevelBooster>(Define::UIName::TUTORIAL_LEVEL_BOOSTER));
    // Both counts are taken after the gift and before the level, so the saved amounts can be
    // compared with them at the end.
    const int stars = game.user->GetBoosterTypeAmount(BoosterType::StarAdder);
    const int clocks = game.user->GetBoosterTypeAmount(BoosterType::ExtraTime);
    EXPECT_EQ(stars, starsBefore + TutorialLevelBooster::TUTORIAL_BOOSTER_GIFT_AMOUNT);
    app.StepFrames(30, kFrame);
    screentest::UiRig::Screenshot("stage-ready-popup");
    for (auto& button : ready->_levelBoosters) {
        // The other boosters in the popup stay unchosen.
        if (button->_type != BoosterType::StarAdder && button->_type != BoosterType::ExtraTime) continue;
        Tap(button->_btnBooster);
        EXPECT_TRUE(button->_goSelected->activeSelf()) << static_cast<int>(button->_type);
    }
    EXPECT_TRUE(game.boosters->IsLevelStartBoosterSelected(BoosterType::StarAdder));
    EXPECT_TRUE(game.boosters->IsLevelStartBoosterSelected(BoosterType::ExtraTime));
    screentest::UiRig::Screenshot("stage-ready-popup-chosen");

    Tap(ready->_playButton.get());
    // No frame has been stepped since the tap, so the menu has to leave at once.
    EXPECT_FALSE(Shown<HomeMenu>(Define::UIName::HOME_MENU));
    const float before = game.timer->GetCurrentTime();
    app.StepFrames(120, kFrame);
    EXPECT_TRUE(game.game->IsPlaying());
    EXPECT_EQ(game.levels->CurrentLevel(), 13);
    EXPECT_TRUE(game.boosters->IsUsingStarAdder()) << "the level's stars count double";
    // Asks for more than 50 rather than the full 60, which leaves room for time that runs off
    // during the 120 frames.
    EXPECT_GT(game.timer->GetCurrentTime(), before + 50) << "60 more seconds";

    game.game->Win();
    app.StepFrames(30, kFrame);
    game.save->WaitForWrites();  // the frames' saves are written by the save's own thread
    EXPECT_FALSE(game.save->Save()) << "every change is already saved by the end of its frame";
    // The save file is kept with the device id of the run (none: as it is).
    const std::string device = engine::Device::uniqueIdentifier();
    // Reads the file on disk and not the profile in memory, so the payment is proved to have been
    // saved. With exceptions turned off, the plain parse gives a discarded value for broken text
    // instead of throwing.
    const nlohmann::json save =
        device.empty() ? nlohmann::json::parse(
                             savetest::ReadBytes(folder.path() / "Save" / molvane::SaveManager::SAVE_NAME),
                             nullptr, false)
                       : savetest::ReadSaveFile(folder.path(), molvane::SaveManager::SAVE_NAME, device);
    const nlohmann::json profile = savetest::SavedModule(save, "UserData");
    // Looking up a key in a constant JSON value that is not an object throws, so this is settled
    // first.
    ASSERT_TRUE(profile.is_object());
    // One of each is spent. A player who had no star boosters before the lesson gets three and has
    // 2 left in the file.
    EXPECT_EQ(profile["boosterTypeAmountDic"]["StarAdder"], stars - 1);
    EXPECT_EQ(profile["boosterTypeAmountDic"]["ExtraTime"], clocks - 1);
}

TEST_F(HomeMenuTest, BelowStageTenTheSeasonalButtonShowsItsLockNoticeForOneSecond) {
    HomeMenu* home = GoHome(7);
    ASSERT_NE(home, nullptr);
    HomeTab* tab = All<HomeTab>(home).front();
    Tap(tab->christmasButton.get());
    EXPECT_TRUE(tab->_christmasNoticePanel->activeSelf());
    EXPECT_EQ(tab->_christmasNoticeText->text(), "Unlocks at level 10");
    app.StepFrames(40, kFrame);
    Tap(tab->christmasButton.get());  // starts the second again
    // This is 80 frames after the first tap but 40 after the second. The last check shows that a
    // notice is over within 70 frames of its tap, so the panel is still up here only because the
    // second tap restarted the time.
    app.StepFrames(40, kFrame);
    EXPECT_TRUE(tab->_christmasNoticePanel->activeSelf());
    app.StepFrames(30, kFrame);
    EXPECT_FALSE(tab->_christmasNoticePanel->activeSelf());
}

// Records what the level screen asks of the banner.
class FakeAds : public IGameAds {
public:
    void Init() override {}
    bool IsRemovedAds() const override { return removed; }
    void ShowBanner() override { calls.push_back("show"); }
    // Other ad types get their own entry, so hiding the wrong ad cannot pass for hiding the
    // banner.
    void HideAd(AdType type) override { calls.push_back(type == AdType::Banner ? "hide" : "hide other"); }
    // Answers at once, so a flow that waits for the ad goes on. The check matters because calling
    // an empty std::function throws.
    void ShowReward(std::function<void()> callback, const std::string&) override {
        if (callback) callback();
    }
    void ShowInterstitial(std::function<void()> callback, const std::string&) override {
        if (callback) callback();
    }
    bool removed = false;
    // Kept in call order, so a test can tell show before hide from the reverse.
    std::vector<std::string> calls;
};

TEST_F(HomeMenuTest, TheBannerShowsInTheLevelOnlyAndNotOnceAdsAreRemoved) {
    FakeAds ads;
    // The port is given the address of a local object. It must be unwired before the test returns,
    // so an early return in between would leave it pointing at a dead object.
    WirePort<IGameAds>(&ads);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        ads.removed = removed;
        GoHome(7);
        // Drops what the way home recorded, so that only this round's level counts.
        ads.calls.clear();
        game.ui->Open(Define::UIName::STAGE_READY_POPUP);
        app.StepFrames(30, kFrame);
        Tap(Shown<StageReadyPopup>(Define::UIName::STAGE_READY_POPUP)->_playButton.get());
        app.StepFrames(10, kFrame);
        game.manager->BackToHomeMenu(nullptr);
        app.StepFrames(10, kFrame);
        // Removing ads stops the request to show the banner, while leaving the level still asks to
        // hide it.
        const std::vector<std::string> expected =
            removed ? std::vector<std::string>{"hide"} : std::vector<std::string>{"show", "hide"};
        EXPECT_EQ(ads.calls, expected);
    }
    UnwirePort<IGameAds>(&ads);
}

}  // namespace
