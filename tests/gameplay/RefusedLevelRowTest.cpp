#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameComposition.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// The game as it starts, on a level table of the test's own, stepped headless.
class RefusedLevelRowTest : public testing::Test {
protected:
    RefusedLevelRowTest() { game = GameComposition::Compose({}); }

    // Level rows 1..n; a refused row has a time of 0.
    void Play(const std::vector<bool>& refused) {
        std::string rows = "[";
        for (size_t i = 0; i < refused.size(); ++i) {
            rows += (i ? "," : "");
            rows += "{\"level\": " + std::to_string(i + 1) + ", \"time\": " + (refused[i] ? "0" : "70") +
                    ", \"gridMapString\": \"0-0-0 0-0-0 1-1-1 0-0-0 0-0-0\","
                    " \"itemDataString\": \"2:1-2-2 7:0-1-1 12:0-2-0\"}";
        }
        rows += "]";
        LevelConfigSO table;
        ASSERT_TRUE(table.LoadFromText(rows, "Levels.json", game.items->ItemConfig()));
        game.levels->UseTable(std::move(table));
        app.Step(kFrame);
    }
    // Wins the level, claims it on the win popup, takes the coins and continues to the next stage.
    void WinAndClaim() {
        game.game->Win();
        app.RunFor(FireworkPopup::kSeconds + 0.1f, kFrame);  // the fireworks come first
        molvane::BaseUIView* view = nullptr;
        ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::WIN_SPECIAL_POPUP, view));
        static_cast<WinSpecialPopup*>(view)->OnClickClaim();
        app.RunFor(0.2f, kFrame);
        ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::REWARD_POPUP, view));
        static_cast<RewardPopup*>(view)->OnOkButtonClick();
        app.RunFor(1.6f, kFrame);
        ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::NEXT_STAGE_POPUP, view));
        static_cast<NextStagePopup*>(view)->OnClickContinue();
        app.Step(kFrame);
    }
    // The level the board shows; 0 when it shows none.
    static int BoardLevel() {
        const BoardModel& board = GridUnitManager::I()->Board();
        return board.UnitCount() > 0 ? board.Level().level : 0;
    }
    // Whether a text drawn this frame says `fragment`.
    static bool OnScreen(const std::string& fragment) {
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        for (const engine::DrawCommand& c : frame.Commands())
            for (const engine::TextRun& run : c.runs)
                if (c.kind == engine::DrawCommand::Kind::Text &&
                    run.text.find(fragment) != std::string::npos && c.color.a > 0 && run.color.a > 0)
                    return true;
        return false;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    boardtest::ShippedGameData data;
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Objects game;
};

struct Stop {
    int stage;           // the player's stage, the level asked for
    int level;           // the level on the board (0: none)
    const char* notice;  // what the notice says; "" when none shows
};
struct SkipCase {
    const char* name;
    std::vector<bool> refused;  // per level row 1..n
    std::vector<Stop> stops;    // at the start, then after each win
};

TEST_F(RefusedLevelRowTest, ARefusedRowIsSkippedAndTheScreenSaysSo) {
    const SkipCase cases[] = {
        {"refused level 2",
         {false, true, false},
         {{1, 1, ""}, {2, 3, "Skipped row 2 (level 2)"}, {3, 3, ""}}},
        {"refused level 1",
         {true, false, false},
         {{1, 2, "Skipped row 1 (level 1)"}, {2, 2, ""}, {3, 3, ""}}},
        {"refused last level",
         {false, false, true},
         {{1, 1, ""}, {2, 2, ""}, {3, 1, "Skipped row 3 (level 3)"}}},
        {"every row refused", {true, true}, {{1, 0, "No level of the table can be played"}}},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case.
        GridUnitManager::ResetForTests();
        app.scene().Clear();
        game = GameComposition::Compose({});
        Play(c.refused);
        for (size_t i = 0; i < c.stops.size(); ++i) {
            SCOPED_TRACE("stop " + std::to_string(i));
            if (i > 0) WinAndClaim();
            const Stop& stop = c.stops[i];
            EXPECT_EQ(game.user->Stage(), stop.stage);
            if (stop.level > 0) {
                EXPECT_EQ(game.levels->CurrentLevel(), stop.stage);
            }
            EXPECT_EQ(BoardLevel(), stop.level);
            if (stop.level > 0) {
                EXPECT_TRUE(game.game->IsPlaying());
            }
            if (stop.notice[0] == '\0') {
                EXPECT_FALSE(game.levels->NoticeShown()) << game.levels->NoticeText();
                EXPECT_FALSE(OnScreen("Skipped"));
            } else {
                EXPECT_TRUE(game.levels->NoticeShown());
                EXPECT_NE(game.levels->NoticeText().find(stop.notice), std::string::npos)
                    << game.levels->NoticeText();
                EXPECT_TRUE(OnScreen(stop.notice)) << "the notice is drawn on the screen";
            }
        }
    }
}

TEST_F(RefusedLevelRowTest, WithEveryRowRefusedTheNoticeNamesEachReason) {
    Play({true, true});
    EXPECT_NE(game.levels->NoticeText().find("Skipped row 1 (level 1)"), std::string::npos);
    EXPECT_NE(game.levels->NoticeText().find("Skipped row 2 (level 2)"), std::string::npos);
    EXPECT_TRUE(log.Contains("[Game] No level of the table can be played"));
}

}  // namespace
