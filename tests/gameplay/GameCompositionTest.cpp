/*
 * Composes the whole game without a window and checks what its settings lead to: the first level,
 * the save file, the random seed and the clock. A test builds settings, creates an application,
 * composes the game into it and, in most cases, steps one frame before looking at the returned
 * objects. Several tests do this twice, because the engine's static state and the save folder
 * outlast one application, and the second run shows what carries over and what must not.
 */
#include "gameplay/startup/GameComposition.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SortingLayer.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "tests/gameplay/BoardTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// The game as the program composes it, headless, with the data folder, clock and seed of the test.
class GameCompositionTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so the folder name is ready. Clearing it here
    // drops saves left by an earlier process with the same id.
    GameCompositionTest() { std::filesystem::remove_all(dir); }
    // Applications are locals of the test bodies and are gone by now, so the folder is removed
    // after its last user. The clock and the data path are static and would otherwise reach the
    // next test.
    ~GameCompositionTest() override {
        engine::DeviceClock::Reset();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dir);
    }
    // The clock is shared and not copied, so a restarted game reads the same time source as the
    // first.
    GameComposition::Settings Game() const {
        GameComposition::Settings settings;
        settings.persistentDataPath = dir;
        settings.seed = 7;
        settings.clock = clock;
        return settings;
    }
    // Taking these numbers advances the shared generator, so two runs compare equal only if as
    // many draws came before in each.
    static std::vector<int> Draws() {
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(engine::Random::Range(0, 1000000));
        return draws;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    boardtest::ShippedGameData data;
    // Read while the fixture is built, before Compose puts the test's folder in its place.
    const std::filesystem::path previousDataPath = engine::Application::persistentDataPath();
    // The process id keeps test programs that run side by side out of each other's saves.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("composition-" + std::to_string(::getpid()));
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(
        engine::DateTime(2025, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
};

TEST_F(GameCompositionTest, TheGameStartsOnLevelOneWithTheSettingsItWasGiven) {
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(Game());
        app.Step(kFrame);
        ASSERT_NE(game.levels, nullptr);
        EXPECT_EQ(game.levels->CurrentLevel(), 1);
        EXPECT_EQ(GridUnitManager::I()->Board().Level().level, 1);
        EXPECT_EQ(engine::DeviceClock::UtcNow(), clock->UtcNow());
        EXPECT_EQ(engine::Application::persistentDataPath(), dir);
        // The seed makes two starts draw alike.
        const std::vector<int> draws = Draws();
        // Run 0 compares its draws with themselves; the real check is run 1 against run 0.
        if (run == 0) first = draws;
        EXPECT_EQ(draws, first);
    }
    // The engine knows the game's layers because the game named them.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Item"), 6);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Grid"), 7);
    EXPECT_TRUE(
        engine::SortingLayer::DrawsOverBars(engine::SortingLayer::GetLayerValueFromName("DraggingItem")));
    EXPECT_FALSE(engine::SortingLayer::DrawsOverBars(engine::SortingLayer::GetLayerValueFromName("Default")));
}

TEST_F(GameCompositionTest, ThePlayersSettingsSurviveARestart) {
    {
        // The inner scope destroys the first game before the second is composed, so the setting
        // can come back only through the file.
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(Game());
        app.Step(kFrame);
        ASSERT_NE(game.save, nullptr);
        ASSERT_TRUE(game.sound->MusicStatus());
        game.sound->SetMusicStatus(false);
        ASSERT_TRUE(game.save->Save());
    }
    engine::Application app;
    GameComposition::Objects game = GameComposition::Compose(Game());
    app.Step(kFrame);
    EXPECT_FALSE(game.sound->MusicStatus()) << "read back from the save file";
}

TEST_F(GameCompositionTest, WithoutADataFolderNoSaveFileIsMade) {
    GameComposition::Settings settings = Game();
    // An empty path leaves the game without a save manager, and clearing the first level leaves it
    // without a level manager.
    settings.persistentDataPath.clear();
    settings.firstLevel.reset();
    engine::Application app;
    GameComposition::Objects game = GameComposition::Compose(settings);
    app.Step(kFrame);
    EXPECT_EQ(game.save, nullptr);
    EXPECT_EQ(game.levels, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// The board tells the level flow of the game on screen that its level ended, and a game that is gone
// (its scene cleared) no longer listens: a second game hears the end once, from its own manager.
TEST_F(GameCompositionTest, ABoardThatEndsItsLevelTellsTheGameOnScreen) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameComposition::Settings settings = Game();
        settings.persistentDataPath.clear();
        settings.firstLevel.reset();
        engine::Application app;
        GameComposition::Objects game = GameComposition::Compose(settings);
        // Playing is set before the load because the loss is reported inside LoadBoard, with no
        // frame stepped in between.
        game.game->SetPlaying();
        // A board whose every front is full and matches nothing is lost as it loads.
        GridUnitManager::I()->LoadBoard(boardtest::MakeLevel(boardtest::kTopRow, "0:1-2-3 5:4-5-6 10:7-8-9"));
        EXPECT_EQ(game.game->CurGameState.Value(), EGameState::Lose);
        EXPECT_EQ(game.game->LoseReason(), ELoseReason::OutOfSpace);
    }
    // The event is static, so a handler left by either destroyed game would still be counted here.
    EXPECT_FALSE(GridUnitManager::OnLevelEnded.HasListeners());
}

}  // namespace
