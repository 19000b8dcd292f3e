// The board fills the part of the screen between the HUD's top bar and the combo bar over the
// boosters, keeping its proportions, whatever the number of shelves of the level.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/Define.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/tutorial/TutorialTargets.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Composes the whole game once for each level number given as the parameter and measures what the
// camera shows after a few frames. The fixture supplies the shipped data, a fixed clock and a data
// directory of its own.
class BoardFitTest : public testing::TestWithParam<int> {
protected:
    // The cases of one process share this directory, because its name depends only on the process
    // id. Clearing it first means a case starts without files that an earlier one saved there.
    BoardFitTest() { std::filesystem::remove_all(dir); }
    ~BoardFitTest() override {
        // The clock and the data path are static state of the engine and outlive the fixture, so
        // both are put back here for the tests that run later in the same process.
        engine::DeviceClock::Reset();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dir);
    }
    GameComposition::Settings Game(int level) const {
        GameComposition::Settings settings;
        settings.persistentDataPath = dir;
        settings.seed = 7;
        settings.clock = clock;
        settings.firstLevel = level;
        settings.startAtStage = false;
        return settings;
    }

    // The screen rectangle of every shelf's picture on the board (units of no kind are empty places).
    static std::optional<engine::Rect> BoardOnScreen(const engine::Camera& camera) {
        std::optional<engine::Rect> all;
        for (const auto& view : GridUnitManager::I()->CurrentGridUnitViews) {
            if (!view || !view->Data() || view->Data()->gridType == EGridType::None || !view->sprite)
                continue;
            const engine::Rect world = view->sprite->WorldBounds();
            const engine::Vector3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0});
            const engine::Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
            const engine::Rect shelf = engine::Rect::MinMax(low.x, low.y, high.x, high.y);
            // The first shelf found starts the rectangle and later ones stretch it. Shelves
            // spanning x 100 to 400 and 500 to 900 give 100 to 900. Without a single drawn shelf
            // the result stays empty, which the test's ASSERT_TRUE catches.
            all = all ? engine::Rect::MinMax(
                            std::min(all->xMin(), shelf.xMin()), std::min(all->yMin(), shelf.yMin()),
                            std::max(all->xMax(), shelf.xMax()), std::max(all->yMax(), shelf.yMax()))
                      : shelf;
        }
        return all;
    }

    // Gives nothing both when the HUD is not shown and when the bar is not found under that path,
    // so renaming either object in the HUD's hierarchy fails the test at its ASSERT_TRUE.
    static std::optional<engine::Rect> TopBar() {
        molvane::BaseUIView* hud = nullptr;
        if (!molvane::UIManager::I()->IsSpecificViewShown(Define::UIName::GAMEPLAY_MENU, hud))
            return std::nullopt;
        engine::Transform* bar = hud->transform()->Find("UIGameplay/TopBar");
        const auto* rect = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? std::optional<engine::Rect>(rect->WorldRect()) : std::nullopt;
    }

    boardtest::ShippedGameData data;
    // Members are initialised before the constructor's body and before the test composes a game,
    // so this still reads the path that was in force earlier.
    const std::filesystem::path previousDataPath = engine::Application::persistentDataPath();
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("board-fit-" + std::to_string(::getpid()));
    std::shared_ptr<engine::FakeDeviceClock> clock = std::make_shared<engine::FakeDeviceClock>(
        engine::DateTime(2025, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
};

TEST_P(BoardFitTest, TheBoardFillsTheAreaBetweenTheHudAndTheComboBar) {
    engine::Application app;
    GameComposition::Objects game = GameComposition::Compose(Game(GetParam()));
    app.StepFrames(3, 1.0f / 60);
    ASSERT_NE(game.camera, nullptr);
    const std::optional<engine::Rect> board = BoardOnScreen(*game.camera);
    const std::optional<engine::Rect> bar = TopBar();
    const std::optional<engine::Rect> combo = TutorialTargets::ComboBar();
    ASSERT_TRUE(board && bar && combo);

    // Inside the area: below the top bar, above the combo bar, on the screen.
    EXPECT_LE(board->yMax(), bar->yMin());
    EXPECT_GE(board->yMin(), combo->yMax());
    EXPECT_GE(board->xMin(), 0);
    EXPECT_LE(board->xMax(), 1080);
    // As large as the area allows: it reaches across the screen or from the bar to the combo bar.
    const float areaHeight = bar->yMin() - combo->yMax();
    // One direction is enough: a board that keeps its proportions is normally stopped by either
    // the width or the height. Across the screen the limit is 0.94 * 1080 = 1015.2 pixels.
    EXPECT_TRUE(board->width >= 0.94f * 1080 || board->height >= 0.94f * areaHeight)
        << board->width << " x " << board->height << " in 1080 x " << areaHeight;
    // Centred in it.
    EXPECT_NEAR(board->center().x, 540, 2);
    // Screen y grows upwards, so the area runs from the combo bar's yMax to the top bar's yMin.
    // With edges at 300 and 1700, the board's centre has to lie within 2 pixels of 1000.
    EXPECT_NEAR(board->center().y, (bar->yMin() + combo->yMax()) / 2, 2);

    const float share = board->width * board->height / (1080.0f * 1920.0f);
    RecordProperty("screen_share_percent", std::to_string(share * 100));
    std::printf("level %d: the board covers %.1f%% of the screen\n", GetParam(), share * 100);
}

INSTANTIATE_TEST_SUITE_P(SmallMiddleAndFullBoards, BoardFitTest, testing::Values(1, 20, 200));

}  // namespace
