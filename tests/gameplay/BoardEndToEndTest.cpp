// Shipped levels played to their win headless, by pointer events only: the moves come from the
// solver, each one a press, a few moves and a release at the screen points of the slots' views.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameplay/board/LevelConfigSO.h"
#include "tests/gameplay/BoardSceneSupport.h"
#include "tests/gameplay/BoardSolver.h"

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
    int items = 0;
    for (int u = 0; u < Model().UnitCount(); ++u) items += Model().Unit(u)->ItemCount();
    ASSERT_GT(items, 0);

    for (const BoardSolver::Step& step : *solution) {
        SCOPED_TRACE(Board());
        ASSERT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
        const int before = Model().Unit(step.toUnit)->ItemCount() + Model().Unit(step.fromUnit)->ItemCount();
        DragSlot(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        ASSERT_FALSE(dragManager->isDragging());
        // The item arrived (or completed a triple that left the board).
        const int after = Model().Unit(step.toUnit)->ItemCount() + Model().Unit(step.fromUnit)->ItemCount();
        ASSERT_TRUE(after == before || after <= before - 3)
            << "move " << step.fromUnit << "/" << step.fromSlot << " -> " << step.toUnit << "/"
            << step.toSlot;
        StepSeconds(0.3f);  // the re-draws after the matches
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
