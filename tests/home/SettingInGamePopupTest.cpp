// The level's settings popup in the game as the tests compose it: the HUD opens it only while
// playing, it freezes the countdown while open, its switches change the saved settings, and it leaves
// the level for home or restarts it.

#include "home/SettingInGamePopup.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"
#include "tests/home/ComposedGameFixture.h"

namespace {

// Each test starts in a running level with its HUD up and drives the popup from there. Retries are
// counted through LevelManager's event rather than read from the level, so a test can tell one
// restart from two.
class SettingInGamePopupTest : public hometest::ComposedGameFixture {
protected:
    SettingInGamePopupTest() : ComposedGameFixture(5) {
        // A level with its tutorials done, played from the HUD.
        game.manager->BackToHomeMenu(nullptr);
        game.ui->CloseAllInLayer(molvane::EUILayer::AlwaysOnTop);
        game.user->SetStage(3);
        // Marks the types from 0 up to and including ROLLING_DOOR_BOX as done; a type added after
        // it would not be covered by this loop.
        for (int type = 0; type <= static_cast<int>(TutorialType::ROLLING_DOOR_BOX); ++type)
            game.user->ModifTutorialProgress(static_cast<TutorialType>(type), true);
        StartLevel();
        // The handler captures this fixture, so the token is kept for the destructor to remove it.
        retryToken = LevelManager::OnRetry.Add([this] { ++retries; });
    }
    // OnRetry and the time scale are shared by the whole program. A handler left behind would
    // write to a destroyed fixture, and a test that ends with the popup open would hand a frozen
    // clock to the next one.
    ~SettingInGamePopupTest() override {
        LevelManager::OnRetry.Remove(retryToken);
        engine::Time::SetTimeScale(1);
    }

    // Also used by tests that went home and need a level again; it plays the stage stored in the
    // user data.
    void StartLevel() {
        game.ui->Open(Define::UIName::GAMEPLAY_MENU);
        game.game->StartLevel(game.user->Stage());
        app.StepFrames(30, kFrame);
    }
    // Null when the top view of the Menu layer is something else, which is how the tests tell that
    // the level has been left.
    GameplayMenu* Hud() const {
        return dynamic_cast<GameplayMenu*>(game.ui->GetCurrentViewInLayer(molvane::EUILayer::Menu));
    }
    // The settings popup on top of the popups, or null.
    SettingInGamePopup* Shown() const {
        // The cast gives null both for an empty layer and for another popup on top, so the
        // settings popup counts as shown only while it is the topmost one.
        auto* popup =
            dynamic_cast<SettingInGamePopup*>(game.ui->GetCurrentViewInLayer(molvane::EUILayer::Popup));
        return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
    }
    // Opens it from the HUD's button and lets the opening (and its freeze) pass.
    SettingInGamePopup* OpenFromHud() {
        GameplayMenu* hud = Hud();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and null is returned for the caller to assert on.
        EXPECT_NE(hud, nullptr);
        if (!hud) return nullptr;
        Tap(hud->settingButton.get());
        // Sixty frames are one second, enough for the freeze, which comes some time after the
        // opening.
        app.StepFrames(60, kFrame);
        return Shown();
    }

    int retries = 0;
    engine::Event<>::Token retryToken = 0;
};

TEST_F(SettingInGamePopupTest, TheHudOpensItWhilePlayingAndItStopsTheCountdownUntilClosed) {
    ASSERT_TRUE(game.game->IsPlaying());
    // Two minutes, so that the countdown cannot run out during the test.
    game.timer->StartTimer(120);
    SettingInGamePopup* popup = OpenFromHud();
    ASSERT_NE(popup, nullptr) << "the game's own template";
    screentest::UiRig::Screenshot("setting-in-game-popup");
    EXPECT_EQ(engine::Time::timeScale(), 0);

    const float frozen = game.timer->GetCurrentTime();
    app.StepFrames(300, kFrame);
    // Exact equality is meant: with the time scale at 0 the countdown must not move at all during
    // the 300 frames.
    EXPECT_EQ(game.timer->GetCurrentTime(), frozen) << "five seconds open";

    Tap(popup->closeButton.get());
    app.StepFrames(30, kFrame);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    app.StepFrames(180, kFrame);
    EXPECT_LT(game.timer->GetCurrentTime(), frozen) << "the countdown runs again";
}

TEST_F(SettingInGamePopupTest, ClosedWithinHalfASecondItLeavesTheLevelRunning) {
    GameplayMenu* hud = Hud();
    ASSERT_NE(hud, nullptr);
    Tap(hud->settingButton.get());
    // Read straight after the tap, without the second that OpenFromHud waits, so the popup is
    // closed before its freeze has come.
    SettingInGamePopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    popup->CloseSettingPopup();
    // Two seconds go past the moment at which the freeze was due; one still pending would leave
    // the time scale at 0.
    app.StepFrames(120, kFrame);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// During the win or lose sequence the button opens nothing.
TEST_F(SettingInGamePopupTest, TheHudOpensNothingOnceTheLevelIsWonOrLost) {
    struct Case {
        const char* what;
        bool win;
    };
    for (const Case& c : {Case{"lost", false}, Case{"won", true}}) {
        SCOPED_TRACE(c.what);
        // The first round uses the level started by the fixture; the second begins at home, where
        // the round before ended, and needs a new one.
        if (!game.game->IsPlaying()) StartLevel();
        ASSERT_TRUE(game.game->IsPlaying());
        GameplayMenu* hud = Hud();
        ASSERT_NE(hud, nullptr);
        if (c.win)
            game.game->Win();
        else
            game.game->Lose();
        app.StepFrames(2, kFrame);
        // Calls the handler itself, so that the refusal has to come from the HUD's own check and
        // not from input being held back during the sequence.
        hud->OnClickSettingButton();
        app.StepFrames(60, kFrame);
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        // Clears away the result of this round, so the next can start a level and its Shown() is
        // not confused by a leftover popup.
        game.manager->BackToHomeMenu(nullptr);
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        app.StepFrames(30, kFrame);
    }
}

// Each switch flips its manager's setting, which the manager saves, and shows its "off" cover.
TEST_F(SettingInGamePopupTest, EachSwitchFlipsItsSavedSetting) {
    struct Case {
        const char* what;
        std::function<engine::Button*(SettingInGamePopup*)> button;
        std::function<engine::GameObject*(SettingInGamePopup*)> offMarker;
        std::function<bool()> setting;
        // Sound and music live in the same record and differ only in savedField, so a switch that
        // wrote the wrong field would be caught.
        molvane::ISaveable* record;
        const char* savedField;
    };
    const std::vector<Case> cases{
        {"sound", [](SettingInGamePopup* p) { return p->soundButton.get(); },
         [](SettingInGamePopup* p) { return p->soundOffObject.get(); },
         [this] { return game.sound->SFXStatus(); }, game.sound, "sfxStatus"},
        {"music", [](SettingInGamePopup* p) { return p->musicButton.get(); },
         [](SettingInGamePopup* p) { return p->musicOffObject.get(); },
         [this] { return game.sound->MusicStatus(); }, game.sound, "musicStatus"},
        {"vibration", [](SettingInGamePopup* p) { return p->hapticButton.get(); },
         [](SettingInGamePopup* p) { return p->hapticOffObject.get(); },
         [this] { return game.vibration->Status(); }, game.vibration, "status"},
    };
    SettingInGamePopup* popup = OpenFromHud();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs its setting on at the start; the second tap below puts it back.
        ASSERT_TRUE(c.setting());
        EXPECT_FALSE(c.offMarker(popup)->activeSelf());
        // Clears the mark left by earlier changes, so the save found on disk has to come from this
        // tap.
        c.record->SetDataChanged(false);
        Tap(c.button(popup));
        EXPECT_FALSE(c.setting());
        EXPECT_TRUE(c.offMarker(popup)->activeSelf());
        EXPECT_EQ(c.record->GetData()[c.savedField], false);
        // On disk by the end of the tap's frames.
        const auto bytes = game.save->Core().Storage().Read(molvane::SaveStorage::Source::Main);
        ASSERT_TRUE(bytes);
        // With exceptions turned off, unreadable text gives a discarded value and the test fails
        // at the comparison instead of throwing.
        const nlohmann::json saved =
            savetest::SavedModule(nlohmann::json::parse(*bytes, nullptr, false), c.record->SaveKey());
        EXPECT_EQ(saved[c.savedField], false);
        Tap(c.button(popup));
        EXPECT_TRUE(c.setting());
        EXPECT_FALSE(c.offMarker(popup)->activeSelf());
        EXPECT_EQ(c.record->GetData()[c.savedField], true);
    }
    // A setting changed while it was closed shows on the next opening.
    Tap(popup->musicButton.get());
    popup->CloseSettingPopup();
    app.StepFrames(30, kFrame);
    // Both directions are covered: music was switched off in the popup and goes on behind its
    // back, while vibration was on and goes off.
    game.sound->SetMusicStatus(true);
    game.vibration->SetStatus(false);
    // The same popup object comes back, so its covers would still show the old settings if opening
    // did not refresh them.
    ASSERT_EQ(OpenFromHud(), popup);
    EXPECT_TRUE(popup->MusicStatus());
    EXPECT_FALSE(popup->musicOffObject->activeSelf());
    EXPECT_FALSE(popup->VibrationStatus());
    EXPECT_TRUE(popup->hapticOffObject->activeSelf());
}

TEST_F(SettingInGamePopupTest, HomeLeavesTheLevelForTheHomeMenu) {
    SettingInGamePopup* popup = OpenFromHud();
    ASSERT_NE(popup, nullptr);
    Tap(popup->homeButton.get());
    app.StepFrames(30, kFrame);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(game.game->CurGameState.Value(), EGameState::Idle);
    // Hud() looks at the top of the Menu layer, where the home menu now stands.
    EXPECT_EQ(Hud(), nullptr) << "the HUD is closed";
    molvane::BaseUIView* menu = game.ui->GetCurrentViewInLayer(molvane::EUILayer::Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Identifier(), Define::UIName::HOME_MENU);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(game.timer->IsRunning());
}

// Leaving a level for home during a running duck race sends an unfinished duck back to the start.
TEST_F(SettingInGamePopupTest, HomeSendsAnUnfinishedRaceDuckBackToTheStart) {
    // Added here because the race belongs to this test alone; the other tests leave a level
    // without one.
    auto* race = game.main->AddComponent<DuckRaceEventManager>();
    struct Case {
        const char* name;
        int state, score, after;
    };
    // State 1 is the running race: a score of 3 falls to 0, while 5 is the finish and stays.
    // States 0 and 2 lie before and after the race, so their scores of 3 and 4 are kept.
    for (const Case& c : {Case{"running", 1, 3, 0}, Case{"finished the race", 1, 5, 5},
                          Case{"ready", 0, 3, 3}, Case{"race over", 2, 4, 4}}) {
        SCOPED_TRACE(c.name);
        race->SetData(nlohmann::json{{"curScore", c.score}, {"state", c.state}}.dump());
        // From the second round on the game is at home, because the round before pressed the home
        // button.
        if (!Hud()) StartLevel();
        SettingInGamePopup* popup = OpenFromHud();
        ASSERT_NE(popup, nullptr);
        Tap(popup->homeButton.get());
        app.StepFrames(30, kFrame);
        EXPECT_EQ(race->CurScore(), c.after);
    }
}

// Retry asks first: dismissing the question keeps the popup open and the level as it was; confirming
// closes it and restarts the level once.
TEST_F(SettingInGamePopupTest, RetryRestartsTheLevelOnlyWhenConfirmed) {
    SettingInGamePopup* popup = OpenFromHud();
    ASSERT_NE(popup, nullptr);
    Tap(popup->retryButton.get());
    app.StepFrames(30, kFrame);
    // The question opens in the same layer as the settings, so while it is up it is the top popup
    // and Shown() would return null.
    auto* notice = dynamic_cast<NoticePopup*>(game.ui->GetCurrentViewInLayer(molvane::EUILayer::Popup));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtNotice->text(), "Restart this level? Your progress in it will be lost.");
    Tap(notice->closeButton.get());
    app.StepFrames(30, kFrame);
    // The same object is on top again, which shows that the question has gone and the settings
    // were not reopened.
    EXPECT_EQ(Shown(), popup) << "dismissed: the settings stay";
    EXPECT_EQ(retries, 0);

    Tap(popup->retryButton.get());
    app.StepFrames(30, kFrame);
    // Looked up anew, since the first question was closed and its pointer need not belong to the
    // one now shown.
    notice = dynamic_cast<NoticePopup*>(game.ui->GetCurrentViewInLayer(molvane::EUILayer::Popup));
    ASSERT_NE(notice, nullptr);
    Tap(notice->confirmButton.get());
    app.StepFrames(60, kFrame);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(Shown(), nullptr);
    // Shown() would also be null if another popup merely covered this one, so the popup's own
    // state is checked as well.
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(game.game->IsPlaying());
}

TEST_F(SettingInGamePopupTest, PressesWhileItClosesAreIgnored) {
    SettingInGamePopup* popup = OpenFromHud();
    ASSERT_NE(popup, nullptr);
    popup->CloseSettingPopup();
    // The closing state must hold at once, before another frame runs, because the presses below
    // arrive in that same frame.
    ASSERT_TRUE(popup->IsClosing());
    // The handlers are called directly, so the popup has to ignore them itself. Sound and
    // vibration would otherwise turn off, retry would put up its question and home would leave the
    // level.
    popup->OnClickSoundButton();
    popup->OnClickHapticButton();
    popup->OnClickRetryButton();
    popup->OnClickHomeButton();
    app.StepFrames(60, kFrame);
    EXPECT_TRUE(game.sound->SFXStatus());
    EXPECT_TRUE(game.vibration->Status());
    EXPECT_TRUE(game.game->IsPlaying()) << "not sent home";
    EXPECT_NE(Hud(), nullptr);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(game.ui->GetCurrentViewInLayer(molvane::EUILayer::Popup), nullptr) << "no question asked";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
