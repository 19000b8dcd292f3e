// Idle hints on a board scene: the wait of 5 s of game time without a touch, the choice of the
// items or the booster buttons, and the undoing when a touch or a game state ends the hint.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/boosters/BoardHintProvider.h"
#include "gameplay/boosters/BoosterConfigSO.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/boosters/HintHandlers.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

// A booster button as the hint sees it.
struct FakeButton : IShakeTransform, IOutlineVisible {
    explicit FakeButton(engine::GameObject* object) : object(object) {}
    engine::Transform* TargetShake() override { return object->transform(); }
    void SetOutlineVisible(bool visible) override { outlined = visible; }
    engine::GameObject* object;
    bool outlined = false;
};

class HintControllerTest : public BoardScene {
protected:
    HintControllerTest() {
        engine::SystemRandom::SeedSequence(3);
        engine::GameObject* object = engine::GameObject::Create("Hints");
        hints = object->AddComponent<HintController>();
        config.SetDatas({{BoosterType::Freeze, "", 1, 3, 5, ""},
                         {BoosterType::Refresh, "", 1, 3, 20, ""},
                         {BoosterType::Transformation, "", 1, 3, 5, ""},
                         {BoosterType::Earthquake, "", 1, 3, 5, ""}});
        config.Init();
        provider.unlockLevel = [this](BoosterType type) -> std::optional<int> {
            const BoosterData* row = config.GetBoosterData(type);
            return row ? std::optional<int>(row->unlockLevel) : std::nullopt;
        };
        provider.stage = [this] { return stage; };
        provider.boosterButtons = [this] {
            std::vector<BoardHintProvider::BoosterButton> list;
            for (auto& [type, button] : buttons) list.push_back({type, &button, &button});
            return list;
        };
        hints->Delegate = &provider;
    }
    ~HintControllerTest() override { HintController::IsTutorialShown = nullptr; }

    // The board's items that show their outline, in board and slot order.
    std::vector<std::pair<int, int>> Outlined() const {
        std::vector<std::pair<int, int>> outlined;
        for (int u = 0; u < static_cast<int>(views.size()); ++u) {
            if (!views[u]) continue;
            for (int s = 0; s < 3; ++s) {
                const CellItemView* item = views[u]->gridCells[s]->CurrentCellItem();
                if (item && item->outlineable->outline()) outlined.emplace_back(u, s);
            }
        }
        return outlined;
    }

    HintController* hints = nullptr;
    BoosterConfigSO config;
    BoardHintProvider provider;
    std::vector<std::pair<BoosterType, FakeButton>> buttons;
    int stage = 10;
};

TEST_F(HintControllerTest, FiveIdleSecondsOutlineAndShakeTheFirstThreeOfATriple) {
    // Four 1s: the first three in board order; the 2s are only two.
    Build(kTopRow, "0:2-1-0 5:1-2-1 10:1-0-0");
    StepSeconds(4.9f);
    EXPECT_TRUE(Outlined().empty());
    StepSeconds(0.2f);
    EXPECT_EQ(Outlined(), (std::vector<std::pair<int, int>>{{0, 1}, {5, 0}, {5, 2}}));
    EXPECT_TRUE(OutlineItemHintHandler::OutlinerOn());
    EXPECT_EQ(hints->CurrentHandlers().size(), 6u);
    StepSeconds(0.2f);
    EXPECT_NE(Front(0, 1)->CurrentCellItem()->transform()->localRotation(), engine::Quaternion::Identity())
        << "shaking";

    // A touch ends it: outlines go, rotations come back; 5 s after the finger lifts it returns.
    Press(FrontPoint(10, 2));
    EXPECT_TRUE(Outlined().empty());
    EXPECT_FALSE(OutlineItemHintHandler::OutlinerOn());
    EXPECT_EQ(Front(0, 1)->CurrentCellItem()->transform()->localRotation(), engine::Quaternion::Identity());
    StepSeconds(8);
    EXPECT_TRUE(Outlined().empty()) << "no hint while the finger is held";
    Release(FrontPoint(10, 2));
    StepSeconds(5.1f);
    EXPECT_EQ(Outlined().size(), 3u);
}

TEST_F(HintControllerTest, ItemsOfLockedOrClosedShelvesAreNeverHinted) {
    // A triple of 1 needs the locked shelf (0); the limited shelf's one item may be part of one.
    Build("2-3-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:0-2-0 10:1-1-0|2-2-0");
    StepSeconds(5.1f);
    EXPECT_TRUE(Outlined().empty());
    hints->Cancel();
    Model().Unlock(0);
    StepSeconds(5.2f);
    EXPECT_EQ(Outlined(), (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {10, 1}}));
}

TEST_F(HintControllerTest, WithoutATripleTheUnlockedBoosterButtonsAreHinted) {
    Build(kTopRow, "0:1-2-0 5:3-4-0 10:5-0-0");
    for (BoosterType type : {BoosterType::Earthquake, BoosterType::Refresh, BoosterType::Freeze})
        buttons.emplace_back(type, FakeButton(engine::GameObject::Create("Button")));
    StepSeconds(5.1f);
    EXPECT_TRUE(buttons[0].second.outlined);
    EXPECT_FALSE(buttons[1].second.outlined) << "Refresh unlocks at stage 20";
    EXPECT_TRUE(buttons[2].second.outlined);
    EXPECT_EQ(hints->CurrentHandlers().size(), 4u);
    // The level ends: the hint goes.
    gameManager->Win();
    Step();
    EXPECT_FALSE(buttons[0].second.outlined);
    EXPECT_EQ(buttons[0].second.object->transform()->localRotation(), engine::Quaternion::Identity());
}

TEST_F(HintControllerTest, ABoardLaidOutAgainUnderAHintLeavesNothingOutlined) {
    Build(kTopRow, "0:1-1-0 5:1-0-0 10:2-2-2");
    StepSeconds(5.1f);
    ASSERT_EQ(Outlined().size(), 3u);
    Build(kTopRow, "0:1-1-0 5:1-0-0 10:2-2-2");  // the hinted items are destroyed with the old board
    Step();
    hints->Cancel();
    EXPECT_FALSE(OutlineItemHintHandler::OutlinerOn());
    EXPECT_TRUE(OutlineItemHintHandler::listUseOutlinable.empty());
    StepSeconds(5.1f);
    EXPECT_EQ(Outlined().size(), 3u) << "the new board is hinted";
}

TEST_F(HintControllerTest, TheHintWaitsForATutorialPopupToClose) {
    Build(kTopRow, "0:1-1-0 5:1-0-0 10:2-0-0");
    bool tutorial = true;
    HintController::IsTutorialShown = [&] { return tutorial; };
    StepSeconds(7);
    EXPECT_TRUE(Outlined().empty());
    tutorial = false;
    Step();
    EXPECT_EQ(Outlined().size(), 3u);
}

}  // namespace
