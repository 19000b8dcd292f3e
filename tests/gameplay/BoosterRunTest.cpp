// A headless run of the in-level boosters: each is used once, on a level made for it, in the level
// flow with the player's profile; the saved counts are read back from the profile's save text, and,
// for the run that plays scripts of taps on the HUD's buttons, from the save file.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayScript.h"
#include "engine/app/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/board/GameData.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/LevelBoosterPopup.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FreezeOverlayVFX.h"
#include "gameplay/screens/GameplayMenu.h"
#include "tests/foundation/ShippedTexts.h"
#include "tests/gameplay/SavedLevelScene.h"

namespace {

class BoosterRunTest : public flowtest::SavedLevelScene {
protected:
    // Plays a script into the frame loop until its last event has been played.
    void Play(const std::string& text) {
        const engine::PlayScript script = engine::PlayScript::Parse(text);
        ASSERT_TRUE(script.ok()) << script.error()->Describe("script");
        engine::PlayScriptPlayer player(script.events(), {});
        double now = 0;
        while (!player.Done()) {
            player.BeforeFrame(now);
            Step();
            player.AfterFrame(now);
            now += kFrame;
        }
    }
    // A level made for each in-level booster (the rows say which), and a stock of 2 of each. Each level
    // but the Earthquake's keeps items that its booster leaves, so it is still played when the next
    // one starts.
    void UseBoosterLevels() {
        UseLevels({
            // Freeze: a level to wait on.
            Row(1, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-0 10:1-2-0"),
            // Strike: a whole set of 1 in the fronts.
            Row(2, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-0 10:1-3-0|2-3-3"),
            // Transformation: 1 is the target, the 2s and 3s become it; the 4s and 5s stay.
            Row(3, 60, "1-1-1 1-1-0 1-0-0 0-0-0 0-0-0",
                "0:1-1-2 1:2-3-3 2:4-5-0|4-5-0|4-5-0 5:1-1-2 6:0-0-0 10:3-1-1"),
            // Earthquake: two sets, and the board is then empty.
            Row(4, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-1-0 5:2-2-1 10:2-0-0"),
            // Refresh: five kinds to deal out again.
            Row(5, 60, "1-1-1 1-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-3 1:4-5-0|4-5-0|4-5-0 5:2-3-1 10:3-1-0|2-0-0"),
        });
        for (BoosterType kind : kInLevel) user->ModifyBoosterTypeAmount(kind, 2);
        SkipLessons();
    }
    static constexpr BoosterType kInLevel[] = {BoosterType::Freeze, BoosterType::Strike,
                                               BoosterType::Transformation, BoosterType::Earthquake,
                                               BoosterType::Refresh};

    // Each unit's front layer is empty or holds `id` first (what a transformation into `id` leaves).
    void ExpectFrontsOf(std::initializer_list<int> units, int32_t id) const {
        for (int unit : units) {
            const GridUnitData* data = Model().Unit(unit);
            ASSERT_NE(data, nullptr) << unit;
            EXPECT_TRUE(data->grids.empty() || data->grids.front().ItemCount() == 0 ||
                        data->grids.front().IdAt(0) == id)
                << Board();
        }
    }
    // The layer sizes of every unit, front first.
    std::vector<std::vector<int>> LayerCounts() const {
        std::vector<std::vector<int>> counts;
        for (int unit = 0; unit < 15; ++unit) {
            const GridUnitData* data = Model().Unit(unit);
            std::vector<int> layers;
            if (data)
                for (const GridCellData& grid : data->grids) layers.push_back(grid.ItemCount());
            counts.push_back(layers);
        }
        return counts;
    }
};

TEST_F(BoosterRunTest, EachInLevelBoosterOnItsOwnLevelSpendsOneFromTheSavedStock) {
    UseBoosterLevels();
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
    ExpectFrontsOf({0, 1, 5, 10}, 1);

    Start(4);
    boosterManager->ActiveBooster(BoosterType::Earthquake, false);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
    StepSeconds(3);

    Start(5);
    boosterManager->ActiveBooster(BoosterType::Refresh, false);
    StepSeconds(1);

    const nlohmann::ordered_json saved = user->GetData();
    for (BoosterType kind : kInLevel) {
        SCOPED_TRACE(std::string(molvane::EnumName(kind).value_or("")));
        EXPECT_EQ(user->GetBoosterTypeAmount(kind), 1);
    }
    ASSERT_TRUE(saved.contains("boosterTypeAmountDic")) << saved.dump();
    const auto& counts = saved["boosterTypeAmountDic"];
    for (BoosterType kind : kInLevel) {
        const std::string name(molvane::EnumName(kind).value_or(""));
        EXPECT_EQ(counts.value(name, -1), 1) << counts.dump();
    }
}

// The HUD's buttons in the reference canvas (1080 x 1920, origin top left), as a play script names
// them: in the order the booster table unlocks them (Refresh 3, Freeze 4, Transformation 8,
// Earthquake 10).
struct ButtonPoint {
    BoosterType kind;
    const char* tap;
};
constexpr ButtonPoint kButtons[] = {{BoosterType::Refresh, "180 1680"},
                                    {BoosterType::Freeze, "420 1680"},
                                    {BoosterType::Transformation, "660 1680"},
                                    {BoosterType::Earthquake, "900 1680"}};
std::string TapOn(BoosterType kind, double at) {
    for (const ButtonPoint& b : kButtons)
        if (b.kind == kind) return std::to_string(at) + " tap " + b.tap + "\n";
    return "";
}

TEST_F(BoosterRunTest, ScriptsTapEachBoosterButtonOnItsLevelAndTheSaveFileKeepsTheRest) {
    engine::Screen::SetSize(1080, 1920);
    UseBoosterLevels();
    // The shipped texts in English, for the locks' labels.
    const auto texts = texttest::UseShippedTexts();
    auto* hud = uiManager->Open<GameplayMenu>(Define::UIName::GAMEPLAY_MENU);
    ASSERT_NE(hud, nullptr);
    Step();
    // A new player: every button shows its lock and the stage of the booster table that opens it.
    ASSERT_EQ(user->Stage(), 1);
    for (FrameBooster* frame : hud->Boosters()) {
        const BoosterData* row =
            boosterManager->Config().GetBoosterData(static_cast<BoosterType>(frame->boosterType));
        ASSERT_NE(row, nullptr);
        ASSERT_GT(row->unlockLevel, 1);
        EXPECT_TRUE(frame->lockGroup->activeSelf()) << frame->boosterType;
        EXPECT_EQ(frame->unlockLevelText->text(), "Lv." + std::to_string(row->unlockLevel));
    }
    user->SetStage(10);  // every button unlocked
    hud->RefreshView();
    for (FrameBooster* frame : hud->Boosters())
        EXPECT_FALSE(frame->lockGroup->activeSelf()) << frame->boosterType;
    // The script's points are the buttons' middles.
    for (const ButtonPoint& b : kButtons) {
        FrameBooster* frame = nullptr;
        for (FrameBooster* f : hud->Boosters())
            if (f->boosterType == static_cast<int>(b.kind)) frame = f;
        ASSERT_NE(frame, nullptr);
        const auto corners = frame->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const std::string middle = std::to_string(static_cast<int>((corners[0].x + corners[2].x) / 2)) + " " +
                                   std::to_string(static_cast<int>(1920 - (corners[0].y + corners[2].y) / 2));
        EXPECT_EQ(middle, b.tap);
    }

    // Freeze: the countdown stands for the next seconds.
    Start(1);
    const float before = timeManager->GetCurrentTime();
    Play(TapOn(BoosterType::Freeze, 0.2) + "5.0 tap 540 1000\n");
    EXPECT_FLOAT_EQ(timeManager->GetCurrentTime(), before) << "frozen";
    EXPECT_TRUE(hud->freezeVFX->activeSelf());

    // Transformation: the 2s and 3s become 1s.
    Start(3);
    Play(TapOn(BoosterType::Transformation, 0.2) + "4.0 tap 540 1000\n");
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
    ExpectFrontsOf({0, 1, 5, 10}, 1);

    // Refresh: the items are dealt out again, every layer keeping its count.
    Start(5);
    const auto layers = LayerCounts();
    const std::string dealt = Board();
    Play(TapOn(BoosterType::Refresh, 0.2) + "0.3 tap 540 1000\n");
    EXPECT_NE(Board(), dealt);
    EXPECT_EQ(LayerCounts(), layers);

    // Strike has no button of the HUD: the booster manager uses it.
    Start(2);
    boosterManager->ActiveBooster(BoosterType::Strike, false);
    StepSeconds(2);
    EXPECT_EQ(Board(), "0:0-2-0 5:0-2-0 10:0-3-0|2-3-3");

    // Earthquake: both sets go and the level is won.
    Start(4);
    Play(TapOn(BoosterType::Earthquake, 0.2) + "1.0 tap 540 1000\n");
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);

    StepSeconds(6);  // the auto-save runs every 5 s of real time after a change
    const nlohmann::json saved = SavedModule("UserData");
    ASSERT_TRUE(saved.is_object()) << "the profile is in the save file";
    ASSERT_TRUE(saved.contains("boosterTypeAmountDic")) << saved.dump();
    const auto& counts = saved["boosterTypeAmountDic"];
    for (BoosterType kind : kInLevel) {
        const std::string name(molvane::EnumName(kind).value_or(""));
        EXPECT_EQ(counts.value(name, -1), 1) << name << " in " << counts.dump();
    }
}

// The level-start choice lives across levels: at each start the popup flies the star adder and the
// extra time in and applies them when they land; each end, won or lost, spends one of each, and a
// kind that runs out is no longer chosen.
TEST_F(BoosterRunTest, TheLevelStartChoiceIsFlownInAtEachStartAndSpentAtEachEnd) {
    UseLevels({Row(1, 60, "1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-2-0 5:1-2-0 10:1-2-0|3-3-3")});
    SkipLessons();
    struct EndCase {
        bool won;
        bool starAdderAfterEnd;  // a win keeps the doubling for its payout; a loss ends it
    };
    for (const EndCase c : {EndCase{false, false}, EndCase{true, true}}) {
        SCOPED_TRACE(c.won ? "won" : "lost");
        user->ModifyBoosterTypeAmount(BoosterType::StarAdder,
                                      1 - user->GetBoosterTypeAmount(BoosterType::StarAdder));
        user->ModifyBoosterTypeAmount(BoosterType::ExtraTime,
                                      2 - user->GetBoosterTypeAmount(BoosterType::ExtraTime));
        boosterManager->LevelStartBooster.clear();
        boosterManager->SetIsUsingStarAdder(false);
        boosterManager->SelectLevelBooster(BoosterType::StarAdder);
        boosterManager->SelectLevelBooster(BoosterType::ExtraTime);

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            const bool withStar = start == 0;
            Start(1);
            auto* popup = OpenView<LevelBoosterPopup>(Define::UIName::LEVEL_BOOSTER_POPUP);
            ASSERT_NE(popup, nullptr) << "a chosen booster opens the popup at the level's start";
            StepSeconds(0.4f);
            EXPECT_EQ(popup->_imgStar->gameObject()->activeSelf(), withStar) << "in flight";
            EXPECT_TRUE(popup->_imgClock->gameObject()->activeSelf());
            EXPECT_LT(timeManager->GetCurrentTime(), 61) << "not before the clock lands";
            StepSeconds(0.45f);
            EXPECT_GE(timeManager->GetCurrentTime(), 119);
            EXPECT_EQ(boosterManager->IsUsingStarAdder(), withStar);
            StepSeconds(0.6f);
            EXPECT_FALSE(Shown(Define::UIName::LEVEL_BOOSTER_POPUP));
            EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::ExtraTime), 2 - start)
                << "not spent at the start";

            if (c.won) {
                gameManager->Win();
            } else {
                gameManager->Lose();
            }
            EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::ExtraTime), 1 - start);
            if (withStar) {
                EXPECT_EQ(user->GetBoosterTypeAmount(BoosterType::StarAdder), 0);
                EXPECT_EQ(boosterManager->LevelStartBooster, std::vector<BoosterType>{BoosterType::ExtraTime})
                    << "the spent-out star adder is no longer chosen";
                EXPECT_EQ(boosterManager->IsUsingStarAdder(), c.starAdderAfterEnd);
                boosterManager->SetIsUsingStarAdder(false);  // as the win payout does
            } else {
                EXPECT_TRUE(boosterManager->LevelStartBooster.empty());
            }
            uiManager->CloseAllInLayer(molvane::EUILayer::Popup);
            StepSeconds(0.5f);
        }
        Start(1);
        EXPECT_FALSE(Shown(Define::UIName::LEVEL_BOOSTER_POPUP)) << "nothing chosen any more";
    }
}

}  // namespace

namespace {

// The freeze overlay lasts as long as the freeze: shown at the press, its flakes drifting, still up
// while the countdown stands, gone in the frame the countdown runs again.
TEST_F(BoosterRunTest, TheFrostOverlayLastsExactlyAsLongAsTheFreeze) {
    UseBoosterLevels();
    auto* hud = uiManager->Open<GameplayMenu>(Define::UIName::GAMEPLAY_MENU);
    ASSERT_NE(hud, nullptr);
    user->SetStage(10);
    Start(1);
    hud->RefreshView();
    Click(hud->freezeBooster->boosterButton.get());
    auto* overlay = hud->freezeVFX->GetComponent<FreezeOverlayVFX>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(hud->freezeVFX->activeSelf());
    EXPECT_FLOAT_EQ(overlay->lifetime, GameData::FREEZE_BOOSTER_TIME);
    ASSERT_FALSE(overlay->flakes.empty());
    engine::RectTransform* flake = overlay->flakes.front().get();
    const engine::Vector2 early = flake->anchoredPosition();
    StepSeconds(1);
    EXPECT_NE(flake->anchoredPosition(), early) << "the flakes drift";

    const float frozenAt = timeManager->GetCurrentTime();
    const float left = overlay->Remaining();
    EXPECT_NEAR(left, GameData::FREEZE_BOOSTER_TIME - 1, 0.1f);
    StepSeconds(left - 0.1f);
    EXPECT_TRUE(hud->freezeVFX->activeSelf()) << "still frozen";
    EXPECT_FLOAT_EQ(timeManager->GetCurrentTime(), frozenAt);
    StepSeconds(0.2f);
    EXPECT_FALSE(hud->freezeVFX->activeSelf()) << "gone with the freeze";
    StepSeconds(1.5f);
    EXPECT_LT(timeManager->GetCurrentTime(), frozenAt) << "the countdown runs again";
}

}  // namespace
