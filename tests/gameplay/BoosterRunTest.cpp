// A headless run of the in-level boosters: each is used once, on a level made for it, in the level
// flow with the player's profile; the saved counts are read back from the profile's save text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/level/TimeManager.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

class BoosterRunTest : public flowtest::LevelScene {};

TEST_F(BoosterRunTest, EachInLevelBoosterOnItsOwnLevelSpendsOneFromTheSavedStock) {
    UseLevels({
        // Freeze: a level to wait on.
        Row(1, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-0 10:1-2-0"),
        // Strike: a whole set of 1 in the fronts.
        Row(2, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-0 10:1-3-0|2-3-3"),
        // Transformation: 1 is the target, the 2s and 3s become it.
        Row(3, 60, "1-1-1 1-1-0 0-0-0 0-0-0 0-0-0", "0:1-1-2 1:2-3-3 5:1-1-2 6:0-0-0 10:3-1-1"),
        // Earthquake: two sets, and the board is then empty.
        Row(4, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0 5:2-2-1 10:2-0-0"),
        // Refresh: three kinds to deal out again.
        Row(5, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-3 5:2-3-1 10:3-1-0|2-0-0"),
    });
    const std::vector<BoosterType> kinds = {BoosterType::Freeze, BoosterType::Strike,
                                            BoosterType::Transformation, BoosterType::Earthquake,
                                            BoosterType::Refresh};
    for (BoosterType kind : kinds) user->ModifyBoosterTypeAmount(kind, 2);

    Start(1);
    const float before = timeManager->GetCurrentTime();
    boosterManager->ActiveBooster(BoosterType::Freeze, false);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(timeManager->GetCurrentTime(), before) << "frozen";

    Start(2);
    boosterManager->ActiveBooster(BoosterType::Strike, false);
    StepSeconds(2);
    EXPECT_EQ(Board(), "0:0-2-0 5:0-2-0 10:0-3-0|2-3-3");

    Start(3);
    boosterManager->ActiveBooster(BoosterType::Transformation, false);
    StepSeconds(4);
    for (int unit : {0, 1, 5, 10}) {
        const GridUnitData* data = Model().Unit(unit);
        EXPECT_TRUE(data->grids.empty() || data->grids.front().ItemCount() == 0 ||
                    data->grids.front().IdAt(0) == 1)
            << Board();
    }

    Start(4);
    boosterManager->ActiveBooster(BoosterType::Earthquake, false);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
    StepSeconds(3);

    Start(5);
    boosterManager->ActiveBooster(BoosterType::Refresh, false);
    StepSeconds(1);

    const nlohmann::ordered_json saved = user->GetData();
    for (BoosterType kind : kinds) {
        SCOPED_TRACE(std::string(molvane::EnumName(kind).value_or("")));
        EXPECT_EQ(user->GetBoosterTypeAmount(kind), 1);
    }
    ASSERT_TRUE(saved.contains("boosterTypeAmountDic")) << saved.dump();
    const auto& counts = saved["boosterTypeAmountDic"];
    for (BoosterType kind : kinds) {
        const std::string name(molvane::EnumName(kind).value_or(""));
        EXPECT_EQ(counts.value(name, -1), 1) << counts.dump();
    }
}

}  // namespace
