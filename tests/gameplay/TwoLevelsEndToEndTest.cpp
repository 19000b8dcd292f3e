// The game played headless by pointer events only: the first shipped level is won and claimed, the
// second runs out of time and its revive is refused; then the save file holds the new stage and the
// claimed coins and stars.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Device.h"
#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveManager.h"
#include "gameplay/board/BoardSolver.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/TimeUpPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/SavedLevelScene.h"

namespace {

std::string ReadConfig(const std::string& name) {
    std::ifstream in(std::string(SHELFWISE_SOURCE_DIR) + "/data/Configs/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TwoLevelsEndToEndTest : public flowtest::SavedLevelScene {
protected:
    TwoLevelsEndToEndTest() {
        EXPECT_TRUE(shipped.LoadFromText(ReadConfig("LevelConfig.json"), "LevelConfig.json",
                                         itemManager->ItemConfig()));
        levelManager->SetLevelConfig(&shipped);
    }

    LevelConfigSO shipped;
};

TEST_F(TwoLevelsEndToEndTest, WinsTheFirstLosesTheSecondByTimeAndKeepsTheProgress) {
    engine::LogCapture log;
    ASSERT_EQ(user->Stage(), 1) << "a new player";
    Start(user->Stage());

    // Level 1, by the solver's moves, each a press, a few moves and a release.
    BoardSolver solver(200000);
    const auto solution = solver.Solve(BoardModel(levelManager->CurLevelData().DeepClone()));
    ASSERT_TRUE(solution.has_value());
    for (const BoardSolver::Step& step : *solution) {
        ASSERT_EQ(gameManager->CurGameState.Value(), EGameState::Playing) << Board();
        DragSlot(step.fromUnit, step.fromSlot, step.toUnit, step.toSlot);
        StepSeconds(0.3f);
    }
    ASSERT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
    const int32_t points = PointManager::I()->GetCurrentPoint();
    EXPECT_GT(points, 0);
    EXPECT_EQ(user->Stage(), 2);

    // The win popup: the plain claim shows after 3 s; it pays, the coins fly in, and the next-stage
    // popup goes on to the next stage. The fireworks come first.
    StepSeconds(FireworkPopup::kSeconds + 0.2f);
    auto* win = OpenView<WinSpecialPopup>(Define::UIName::WIN_SPECIAL_POPUP);
    ASSERT_NE(win, nullptr);
    StepSeconds(3.1f);
    Click(win->claimButton.get());
    Click(win->claimButton.get());  // a second press pays nothing more
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Define::UIName::WIN_SPECIAL_POPUP));
    auto* reward = OpenView<RewardPopup>(Define::UIName::REWARD_POPUP);
    ASSERT_NE(reward, nullptr);
    Click(reward->_btnOk.get());
    StepSeconds(1.6f);
    auto* next = OpenView<NextStagePopup>(Define::UIName::NEXT_STAGE_POPUP);
    ASSERT_NE(next, nullptr);
    Click(next->continueButton.get());
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
    EXPECT_EQ(levelManager->CurrentLevel(), 2);
    EXPECT_EQ(user->Coin(), Define::WIN_LEVEL_COIN_REWARD);
    EXPECT_EQ(user->Star(), points);

    // Level 2: no move; the time runs out and the revive is refused.
    const float time = levelManager->CurLevelData().time;
    ASSERT_GT(time, 0);
    StepSeconds(time + 1);
    auto* timeUp = OpenView<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(timeUp, nullptr);
    StepSeconds(TimeUpPopup::kGiveUpDelay + 0.1f);  // the give-up button shows after 1.5 s
    Click(timeUp->giveUpButton.get());
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Lose);
    EXPECT_TRUE(Shown(Define::UIName::LOSE_POPUP)) << "the loss ends in a popup with a way on";
    EXPECT_EQ(BoardChildren(), 0);

    // The save file.
    StepSeconds(6);  // the auto-save runs every 5 s of real time after a change
    const nlohmann::json saved = SavedModule("UserData");
    ASSERT_TRUE(saved.is_object()) << "the profile is in the save file";
    EXPECT_EQ(saved["stage"], 2);
    EXPECT_EQ(saved["coin"], Define::WIN_LEVEL_COIN_REWARD);
    EXPECT_EQ(saved["star"], points);
    EXPECT_EQ(saved["winChestProgress"], 1);
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
    }
}

}  // namespace
