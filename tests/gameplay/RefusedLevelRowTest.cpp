#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FireworkPopup.h"
#include "gameplay/screens/NextStagePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/WinSpecialPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// The game as it starts, on a level table of the test's own, stepped headless.
class RefusedLevelRowTest : public testing::Test {
protected:
    RefusedLevelRowTest() { game = GameComposition::Compose({}); }

    // A fresh game, for each case of a table.
    void FreshGame() {
        GridUnitManager::ResetForTests();
        app.scene().Clear();
        game = GameComposition::Compose({});
    }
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
        PlayRows(rows);
    }
    // A level table of the JSON text `rows`.
    void PlayRows(const std::string& rows) {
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

    // The text command drawn this frame that says `fragment`, if any.
    static std::optional<engine::DrawCommand> DrawnText(const std::string& fragment) {
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        for (const engine::DrawCommand& c : frame.Commands()) {
            if (c.kind != engine::DrawCommand::Kind::Text) continue;
            for (const engine::TextRun& run : c.runs)
                if (run.text.find(fragment) != std::string::npos) return c;
        }
        return std::nullopt;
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
        FreshGame();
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

// A table with many refused rows, or with one row refused for many reasons, keeps its notice inside
// the band at the top: the first reasons, cut short where they do not fit, and how many more the
// log holds. The game's notice text itself keeps every reason.
TEST_F(RefusedLevelRowTest, ALongNoticeFitsItsBandAndPointsToTheLog) {
    std::string manyRows = "[";
    for (int level = 1; level <= 40; ++level)
        manyRows += "{\"level\": " + std::to_string(level) +
                    ", \"time\": 0, \"gridMapString\": \"0-0-0 0-0-0 1-1-1 0-0-0 0-0-0\","
                    " \"itemDataString\": \"2:1-2-2 7:0-1-1 12:0-2-0\"},";
    // A different unknown item id on every slot of every layer: one reason each, all on the row's line.
    std::string units;
    int id = 90;
    for (const char* unit : {"2:", " 7:", " 12:"}) {
        units += unit;
        for (int layer = 0; layer < 6; ++layer, id += 3)
            units += (layer ? "|" : "") + std::to_string(id) + "-" + std::to_string(id + 1) + "-" +
                     std::to_string(id + 2);
    }
    const std::string longReason =
        "{\"level\": 1, \"time\": 70, \"gridMapString\": \"0-0-0 0-0-0 1-1-1 0-0-0 0-0-0\", "
        "\"itemDataString\": \"" +
        units + "\"},";
    const std::string playable =
        "{\"level\": 41, \"time\": 70, \"gridMapString\": \"0-0-0 0-0-0 1-1-1 0-0-0 0-0-0\","
        " \"itemDataString\": \"2:1-2-2 7:0-1-1 12:0-2-0\"}]";
    struct Case {
        const char* name;
        std::string rows;
        const char* first;    // the reason the band starts with
        const char* farther;  // a reason that only the full notice holds
    };
    const Case cases[] = {
        {"forty refused rows", manyRows + playable, "Skipped row 1 (level 1)", "Skipped row 40 (level 40)"},
        {"one row with a long reason", "[" + longReason + playable, "Skipped row 1 (level 1)",
         "unknown item id 143 (unit 12, layer 5, slot 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGame();
        PlayRows(c.rows);
        ASSERT_EQ(BoardLevel(), 41);
        EXPECT_NE(game.levels->NoticeText().find(c.farther), std::string::npos) << game.levels->NoticeText();

        const std::optional<engine::DrawCommand> drawn = DrawnText(c.first);
        ASSERT_TRUE(drawn.has_value()) << "the notice is drawn";
        std::string shown;
        for (const engine::TextRun& run : drawn->runs) shown += run.text;
        EXPECT_EQ(shown.find(c.farther), std::string::npos) << shown;
        EXPECT_NE(shown.find("more in the log"), std::string::npos) << shown;
        // The drawn text, laid out as the band lays it out, is no taller than the band's text area.
        engine::GameObject* probe = engine::GameObject::Create("Probe");
        auto* text = probe->AddComponent<engine::Text>();
        text->SetRichText(false);
        text->SetFontSize(drawn->runs.front().size);
        text->SetText(shown);
        EXPECT_LE(text->Measure(drawn->rect.width).y, drawn->rect.height) << shown;
    }
}

}  // namespace
