// Shipped levels played to their win headless, by pointer events only: the moves come from the
// solver, each one a press, a few moves and a release at the screen points of the slots' views.
// After each gesture the whole board on screen equals the same move made on the model alone.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/board/LevelConfigSO.h"
#include "tests/gameplay/BoardSceneSupport.h"

namespace {

std::string ReadConfig(const std::string& name) {
    std::ifstream in(std::string(SHELFWISE_SOURCE_DIR) + "/data/Configs/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class BoardEndToEndTest : public boardtest::BoardScene, public testing::WithParamInterface<int> {
protected:
    BoardEndToEndTest() {
        EXPECT_TRUE(levels.LoadFromText(ReadConfig("LevelConfig.json"), "LevelConfig.json",
                                        itemManager->ItemConfig()));
    }
    LevelConfigSO levels;
};

TEST_P(BoardEndToEndTest, PointerEventsAloneWinTheLevel) {
    const auto row = levels.GetLevelData(GetParam());
    ASSERT_TRUE(row.has_value());
    BoardSolver solver(200000);
    const auto solution = solver.Solve(BoardModel(row->DeepClone()));
    ASSERT_TRUE(solution.has_value());

    std::vector<EGameState> reported;
    const auto token =
        gameManager->CurGameState.OnValueChanged.Add([&](const EGameState& s) { reported.push_back(s); });
    int doneDrags = 0;
    const auto dragToken = DragManager::OnDoneDrag.Add([&] { ++doneDrags; });
    engine::LogCapture log;

    Build(row->DeepClone());
    // The same moves made on the model alone: after each gesture the board on screen must be this.
    BoardModel expected(row->DeepClone());
    int items = 0;
    for (int u = 0; u < Model().UnitCount(); ++u) items += Model().Unit(u)->ItemCount();
    ASSERT_GT(items, 0);

    for (const BoardSolver::Step& step : *solution) {
        SCOPED_TRACE(Board());
        ASSERT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
        DragSlot(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        ASSERT_FALSE(dragManager->isDragging());
        const MoveResult result = expected.Move(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        ASSERT_TRUE(result.Moved());
        ASSERT_EQ(Board(), boardtest::Describe(expected)) << "move " << step.fromUnit << "/" << step.fromSlot
                                                          << " -> " << step.toUnit << "/" << step.toSlot;
        ASSERT_EQ(Model().State(), expected.State());
        ASSERT_EQ(Model().OwnScorer().Points(), expected.OwnScorer().Points());
        StepSeconds(0.3f);  // the re-draws after the matches
        // Drawn again, every shelf shows the model's two front layers.
        for (int u = 0; u < Model().UnitCount(); ++u) {
            if (!views[u] || Model().Unit(u)->gridType == EGridType::None) continue;
            for (int l = 0; l < 2 && l < static_cast<int>(Model().Unit(u)->grids.size()); ++l) {
                for (int s = 0; s < 3; ++s) {
                    const GridCellView* cell = l == 0 ? Front(u, s) : Preview(u, s);
                    const int shown = cell->CurrentCellItem() ? cell->CurrentCellItem()->ItemId() : 0;
                    ASSERT_EQ(shown, Model().Unit(u)->grids[l].IdAt(s)) << "unit " << u << " layer " << l;
                    ASSERT_EQ(cell->Data(), Model().Unit(u)->grids[l].gridCells[s]) << "the model's record";
                }
            }
        }
    }

    EXPECT_TRUE(Model().CheckWin());
    EXPECT_EQ(Model().State(), EBoardState::Win);
    EXPECT_EQ(reported, (std::vector<EGameState>{EGameState::Playing, EGameState::Win}));
    EXPECT_EQ(doneDrags, static_cast<int>(solution->size()));
    EXPECT_GE(Model().OwnScorer().Points(), items / 3) << "every triple scored at least its combo of 1";
    for (int u = 0; u < 15; ++u) {
        if (!views[u]) continue;
        for (const GridCellView* cell : views[u]->gridCells) EXPECT_EQ(cell->CurrentCellItem(), nullptr) << u;
    }
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    }
    gameManager->CurGameState.OnValueChanged.Remove(token);
    DragManager::OnDoneDrag.Remove(dragToken);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardEndToEndTest, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
