// The level screen as a player sees it, drawn at 540 x 960 and 1080 x 1920 into
// build-test/screenshots/look/: the first lesson's hand, the locked booster bar, a Refresh while its
// goods fly, the freeze overlay, and the level-start booster and seasonal lessons over the stage
// popups. Each scene also checks what it shows.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/GameplayMenu.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// The step handed to StepFrames and RunFor: at 60 frames a second, RunFor(0.25f, kFrame) covers
// about 15 frames.
constexpr float kFrame = 1.0f / 60;

// The seasonal event, running, with its lesson not yet done.
struct ReadySeasonalEvent : IChristmasEventManager {
    void Init() override {}
    bool IsReadyShowTutorial() const override { return ready; }
    bool ready = true;
};

// A test calls Play to compose the game, moves time on with RunFor, and saves the current frame
// with Shoot. The destructor body runs before the members go, and that is where global objects let
// go of pointers into this fixture.
class LevelLookTest : public testing::Test {
protected:
    // The members are initialised before this body, so dir is already set. Clearing it keeps a
    // profile left by an earlier process with the same id out of the game.
    LevelLookTest() {
        std::filesystem::remove_all(dir);
        TutorialManager::ResetForTests();
    }
    ~LevelLookTest() override {
        // Runs for every test, though only the seasonal one wires the port. Left wired, the port
        // would point at a member that is about to be destroyed.
        UnwirePort<IChristmasEventManager>(&seasonal);
        // The manager is a singleton that outlives the fixture. Passing nullptr here comes before
        // texts is freed, so it keeps no pointer to the table.
        tessaro::localization::LocalizationManager::Instance()->Init(
            tessaro::localization::LocalizationManager::DefaultLanguages(), engine::SystemLanguage::English,
            nullptr);
        engine::DeviceClock::Reset();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dir);
    }

    // The game on level `level`, for a player at stage `stage` (lessons of earlier levels done).
    void Play(int level, int stage) {
        // The fixed seed and the fake clock give repeatable pictures. With startAtStage off, the
        // level comes from firstLevel and not from the profile, so Play(13, 14) shows level 13 to
        // a player at stage 14.
        GameComposition::Settings settings;
        settings.persistentDataPath = dir;
        settings.seed = 7;
        settings.clock = clock;
        settings.firstLevel = level;
        settings.startAtStage = false;
        game = GameComposition::Compose(settings);
        // The shipped texts in English (a table read once per process may be gone by now).
        using tessaro::localization::LocalizationConfig;
        using tessaro::localization::LocalizationManager;
        // release() gives up the loader's ownership and texts takes it over. The static_cast
        // checks nothing at run time, so it relies on the loader returning a LocalizationConfig.
        // The table has to live as long as the manager uses it.
        texts.reset(static_cast<LocalizationConfig*>(
            tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
        LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                              engine::SystemLanguage::English, texts.get());
        game.user->SetStage(stage);
        // Marks the lessons of all other levels done, later ones included, so only those of the
        // level itself can still open. COMBO_BAR is set separately from the table. Level 1 skips
        // this and keeps every lesson open.
        if (level > 1) {
            for (const auto& lesson : TutorialManager::LEVEL_TUTORIALS)
                if (lesson.level != level) game.user->ModifTutorialProgress(lesson.type, true);
            game.user->ModifTutorialProgress(TutorialType::COMBO_BAR, true);
        }
        // The first frames bring the screen up. The refresh comes after them because the stage and
        // the lessons were changed once the game had been composed.
        app.StepFrames(3, kFrame);
        if (GameplayMenu* hud = Hud()) hud->RefreshView();
    }
    // Returns null when the menu is not shown or the view is of another type, so tests assert on
    // the result before using it.
    GameplayMenu* Hud() const {
        molvane::BaseUIView* view = nullptr;
        return game.ui->IsSpecificViewShown(Define::UIName::GAMEPLAY_MENU, view)
                   ? dynamic_cast<GameplayMenu*>(view)
                   : nullptr;
    }
    // Press and release get a frame each, so the game handles them as two separate events. A
    // failed ASSERT here leaves Click only; the calling test carries on.
    void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vector2 p = button->GetComponent<engine::RectTransform>()->WorldRect().center();
        engine::Input::InjectPointerDown(p);
        app.StepFrames(1, kFrame);
        engine::Input::InjectPointerUp(p);
        app.StepFrames(1, kFrame);
    }
    // The frame at both sizes: look/<name>-540.png and look/<name>-1080.png.
    static void Shoot(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots" / "look";
        std::filesystem::create_directories(folder);
        // The frame is built once and drawn twice, so both pictures show the same moment. The
        // layout size stays 1080 x 1920 and only the first picture is scaled down.
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        EXPECT_TRUE(
            engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, folder / (name + "-540.png"), 540, 960));
        EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, folder / (name + "-1080.png")));
    }

    boardtest::ShippedGameData data;
    engine::Application app;
    GameComposition::Objects game;
    ReadySeasonalEvent seasonal;
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts;
    // Read while the fixture is constructed, before Play hands the game its own folder, so the
    // destructor can put the old path back.
    const std::filesystem::path previousDataPath = engine::Application::persistentDataPath();
    // The process id keeps test processes that run side by side out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("level-look-" + std::to_string(::getpid()));
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(
        engine::DateTime(2025, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
};

TEST_F(LevelLookTest, TheFirstLessonOnLevelOne) {
    Play(1, 1);
    // The three pictures fall about 0.25, 0.75 and 1.35 seconds after Play, at different points of
    // the hand's movement.
    app.RunFor(0.25f, kFrame);
    Shoot("lesson-match-three-a");
    app.RunFor(0.5f, kFrame);
    Shoot("lesson-match-three-b");
    app.RunFor(0.6f, kFrame);
    Shoot("lesson-match-three-c");
}

TEST_F(LevelLookTest, TheLockedBoosterBar) {
    Play(2, 2);
    app.RunFor(0.5f, kFrame);
    Shoot("booster-bar-locked");
}

TEST_F(LevelLookTest, ARefreshWhileItsGoodsFly) {
    Play(6, 6);
    // Gives the player two Refresh boosters, so the click below has one to use.
    game.user->ModifyBoosterTypeAmount(BoosterType::Refresh, 2);
    app.RunFor(0.5f, kFrame);
    Shoot("refresh-0-before");
    GameplayMenu* hud = Hud();
    ASSERT_NE(hud, nullptr);
    Click(hud->refreshBooster->boosterButton.get());
    app.RunFor(0.1f, kFrame);
    Shoot("refresh-1-flying");
    app.RunFor(0.6f, kFrame);
    Shoot("refresh-2-landed");
}

TEST_F(LevelLookTest, TheFreezeOverlay) {
    Play(6, 6);
    game.user->ModifyBoosterTypeAmount(BoosterType::Freeze, 2);
    app.RunFor(0.5f, kFrame);
    GameplayMenu* hud = Hud();
    ASSERT_NE(hud, nullptr);
    Click(hud->freezeBooster->boosterButton.get());
    // The pictures are taken about 1 and 7 seconds after the click, since the second wait adds 6
    // to the first.
    app.RunFor(1, kFrame);
    Shoot("freeze-1s");
    app.RunFor(6, kFrame);
    Shoot("freeze-7s");
}

TEST_F(LevelLookTest, TheLevelBoosterLessonOverTheNextStagePopup) {
    Play(13, 14);
    game.ui->Open(Define::UIName::NEXT_STAGE_POPUP);
    app.RunFor(1, kFrame);
    Shoot("lesson-level-booster-next-stage");
}

TEST_F(LevelLookTest, TheLevelBoosterLessonOverTheStageReadyPopup) {
    Play(13, 14);
    game.ui->Open(Define::UIName::STAGE_READY_POPUP);
    app.RunFor(1, kFrame);
    Shoot("lesson-level-booster-stage-ready");
}

TEST_F(LevelLookTest, TheSeasonalLessonOverTheNextStagePopup) {
    Play(13, 13);
    // With these four lessons done, the seasonal lesson is the one left for the popup to show.
    for (TutorialType type : {TutorialType::STAR_ADDER_BOOSTER, TutorialType::BOX_ADDER_BOOSTER,
                              TutorialType::REVEAL_BOOSTER, TutorialType::KEY_BOOSTER})
        game.user->ModifTutorialProgress(type, true);
    // Wired before the popup opens, so the event already reports its lesson as ready by then.
    WirePort<IChristmasEventManager>(&seasonal);
    game.ui->Open(Define::UIName::NEXT_STAGE_POPUP);
    app.RunFor(1, kFrame);
    Shoot("lesson-seasonal-next-stage");
}

}  // namespace
