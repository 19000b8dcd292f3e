// Drag input through the engine's ray casts: pointer events at the screen points of slots, stepped
// frame by frame.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardTemplates.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

// Adds a count of finished drags to the board scene. OnDoneDrag is static, so the handler is
// removed in the destructor before the counter it writes to goes away.
class DragManagerTest : public BoardScene {
protected:
    int doneDrags = 0;
    engine::Event<>::Token token = DragManager::OnDoneDrag.Add([this] { ++doneDrags; });
    ~DragManagerTest() override { DragManager::OnDoneDrag.Remove(token); }

    // Reads what the slot's view shows, not the model. The two differ for a while after a match or
    // while an item vanishes, and some tests below depend on that. Null means the slot shows no
    // item.
    engine::GameObject* Item(int unit, int slot) const {
        CellItemView* item = Front(unit, slot)->CurrentCellItem();
        return item ? item->gameObject() : nullptr;
    }
};

// Where the finger goes down, and whether that picks an item up.
struct PickCase {
    const char* name;
    int unit;
    int slot;
    bool preview;  // the point of the preview slot instead of the front slot
    bool picks;
};

TEST_F(DragManagerTest, PicksOnlyAFrontItemOfAShelfThatAllowsIt) {
    const PickCase cases[] = {
        {"front item", 0, 0, false, true},
        {"empty front slot", 0, 1, false, false},
        {"preview item behind an empty front slot", 0, 1, true, false},
        {"empty position", 1, 0, false, false},
        {"disabled shelf", 5, 0, false, false},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A board text gives, per unit, its layers from front to back with "|" between them, and 0
        // for an empty slot. Unit 0 shows item 1 in front of two items 2, unit 5 shows item 3, and
        // unit 10 has no layers, which Board() writes as "10:".
        Build(kTopRow, "0:1-0-0|2-2-0 5:3-0-0");
        views[5]->SetIsDisabled(true);
        // Counts are compared as differences, so the sounds of earlier cases do not matter.
        const uint64_t picks = Plays("sfx-pick-item");
        Press(c.preview ? PreviewPoint(c.unit, c.slot) : FrontPoint(c.unit, c.slot));
        EXPECT_EQ(dragManager->isDragging(), c.picks);
        EXPECT_EQ(Plays("sfx-pick-item") - picks, c.picks ? 1u : 0u);
        if (c.picks) {
            EXPECT_EQ(dragManager->DraggedObject(), Item(c.unit, c.slot));
            EXPECT_EQ(Front(c.unit, c.slot)->CurrentCellItem()->spriteRenderer->sortingLayerName(),
                      "DraggingItem");
        }
        // Letting go over the slot where the press began changes nothing in the model, whether or
        // not an item was picked up.
        Release(FrontPoint(c.unit, c.slot));
        EXPECT_FALSE(dragManager->isDragging());
        EXPECT_EQ(Board(), "0:1-0-0|2-2-0 5:3-0-0 10:");
    }
}

TEST_F(DragManagerTest, TheHeldItemFollowsTheFingerInFrontOfTheShelves) {
    Build(kTopRow, "0:1-0-0");
    engine::GameObject* item = Item(0, 0);
    Press(FrontPoint(0, 0));
    const engine::Vector2 points[] = {{300, 900}, {700, 1200}, {540, 400}};
    for (const engine::Vector2& p : points) {
        MoveTo(p);
        // The expected place comes from the same camera that the finger's screen point belongs to.
        // Only x and y follow the finger; the depth is fixed, which keeps the item in front.
        const engine::Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 0});
        const engine::Vector3 at = item->transform()->position();
        EXPECT_NEAR(at.x, world.x, 1e-4);
        EXPECT_NEAR(at.y, world.y, 1e-4);
        EXPECT_FLOAT_EQ(at.z, DragManager::kDragDepth);
    }
    EXPECT_EQ(Board(), "0:1-0-0 5: 10:") << "nothing moves in the model while the item is held";
}

TEST_F(DragManagerTest, ADropLandsInTheEmptySlotUnderTheFinger) {
    Build(kTopRow, "0:1-0-0 5:3-0-4");
    // Taken before the drag, so the checks below show that this very object was hung under the new
    // slot, and not a new one made there.
    engine::GameObject* item = Item(0, 0);
    const uint64_t drops = Plays("sfx-drop-item");
    DragSlot(0, 0, 5, 1);
    EXPECT_EQ(Board(), "0:0-0-0 5:3-1-4 10:");
    EXPECT_EQ(item->transform()->parent(), Front(5, 1)->transform());
    EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Front(5, 1)->CurrentCellItem()->spriteRenderer->sortingLayerName(), "Default");
    EXPECT_EQ(Plays("sfx-drop-item") - drops, 1u);
    EXPECT_EQ(doneDrags, 1);
}

TEST_F(DragManagerTest, AtTheEdgeOfAnOccupiedSlotTheEmptyNeighbourTakesTheItem) {
    Build(kTopRow, "0:1-0-0 5:3-0-0");
    // Slots 0 and 1 of unit 5 overlap a little; release in the overlap, nearer to the occupied one.
    const engine::Vector3 a = Front(5, 0)->transform()->position();
    const engine::Vector3 b = Front(5, 1)->transform()->position();
    // The left edge of slot 1's collider, moved 0.02 inwards. The point is thus just inside slot 1
    // while slot 0, which holds item 3, is still under it.
    const float overlapX = b.x - BoardTemplates::kSlotCollider.x / 2 + 0.02f;
    // Guards the setup: if the slot sizes change so that this no longer holds, the test would pass
    // without testing the overlap.
    ASSERT_LT(overlapX - a.x, b.x - overlapX) << "the point is nearer to the occupied slot";
    Drag(FrontPoint(0, 0), ScreenOf({overlapX, a.y, a.z}));
    EXPECT_EQ(Board(), "0:0-0-0 5:3-1-0 10:");
}

// Releases that put the item back where it was: the model is unchanged, the drop sound plays twice,
// and once it has flown back the item sits at its slot's origin on the default layer.
struct SnapCase {
    const char* name;
    int unit;
    int slot;
};

TEST_F(DragManagerTest, AReleaseWithNoAcceptableSlotPutsTheItemBack) {
    const SnapCase cases[] = {
        {"own slot (it still holds the lifted item)", 0, 0},
        {"occupied slot", 5, 0},
        {"empty position", 1, 1},
        {"disabled shelf", 10, 1},
        {"outside every shelf", -1, -1},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kTopRow, "0:1-0-0 5:3-0-0");
        views[10]->SetIsDisabled(true);
        engine::GameObject* item = Item(0, 0);
        const uint64_t drops = Plays("sfx-drop-item");
        // Negative indexes stand for no slot; the finger then goes to a fixed screen point clear
        // of the shelves.
        const engine::Vector2 target = c.unit < 0 ? engine::Vector2{540, 1900} : FrontPoint(c.unit, c.slot);
        Drag(FrontPoint(0, 0), target);
        EXPECT_FALSE(dragManager->isDragging());
        EXPECT_EQ(Board(), "0:1-0-0 5:3-0-0 10:");
        // The model is right as soon as the finger lifts, but the item needs its flight time to
        // get home. One extra frame makes sure the flight is over.
        StepSeconds(CellItemView::kFlyBackSeconds + kFrame);
        EXPECT_EQ(item->transform()->parent(), Front(0, 0)->transform());
        EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(Front(0, 0)->CurrentCellItem()->spriteRenderer->sortingLayerName(), "Default");
        EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u);
        EXPECT_EQ(doneDrags, 0);
    }
}

TEST_F(DragManagerTest, ARefusingNearestSlotIsNotPassedOverForAFartherOne) {
    // Unit 5 (empty) is moved half a slot beside unit 10 (empty), so that a release over unit 5's
    // slot also hits unit 10's.
    for (const bool refuses : {true, false}) {
        SCOPED_TRACE(refuses ? "nearest refuses" : "nearest accepts");
        Build(kTopRow, "0:1-0-0 5:0-0-0 10:0-0-0");
        const engine::Vector3 beside = views[10]->transform()->position() + engine::Vector3{0.5f, 0, 0};
        views[5]->transform()->SetPosition(beside);
        views[5]->SetIsDisabled(refuses);
        // Unit 5 has been moved by now, so FrontPoint gives the slot's new place, where unit 10's
        // slots lie under the finger too.
        Drag(FrontPoint(0, 0), FrontPoint(5, 1));
        // When unit 5 refuses, the item goes home instead of landing in unit 10. The second pass
        // shows that the same release does land when unit 5 accepts.
        EXPECT_EQ(Board(), refuses ? "0:1-0-0 5:0-0-0 10:0-0-0" : "0:0-0-0 5:0-1-0 10:0-0-0");
    }
}

TEST_F(DragManagerTest, AShelfWithoutLayersTakesADrop) {
    Build(kTopRow, "0:1-0-0");
    // Makes sure that unit 10 has no layer at all, which is different from one layer of empty
    // slots.
    ASSERT_TRUE(Model().Unit(10)->grids.empty());
    // The drop gives the shelf its first layer, "0-0-1". That layer stays when the item is taken
    // away again, so the board later shows "10:0-0-0" and not "10:".
    DragSlot(0, 0, 10, 2);
    EXPECT_EQ(Board(), "0:0-0-0 5: 10:0-0-1");
    EXPECT_EQ(Front(10, 2)->CurrentCellItem()->ItemId(), 1);
    // And the item can be picked up from there again.
    DragSlot(10, 2, 5, 0);
    EXPECT_EQ(Board(), "0:0-0-0 5:1-0-0 10:0-0-0");
}

TEST_F(DragManagerTest, AMatchedLayerCannotBePickedUntilTheShelfIsDrawnAgain) {
    Build(kTopRow, "0:1-1-0|2-3-0 5:1-0-0 10:0-0-0");
    // The third item 1 completes a match. The model drops that layer at once, so 2-3-0 is in front
    // there while the views still show the old items.
    DragSlot(5, 0, 0, 2);
    ASSERT_EQ(Board(), "0:2-3-0 5:0-0-0 10:0-0-0");
    // The matched items still show; a press on one picks nothing.
    ASSERT_NE(Item(0, 0), nullptr);
    Press(FrontPoint(0, 0));
    EXPECT_FALSE(dragManager->isDragging());
    Release(FrontPoint(10, 0));
    EXPECT_EQ(Board(), "0:2-3-0 5:0-0-0 10:0-0-0");

    // Long enough for the shelf to draw its next layer. Only then do view and model agree again,
    // and item 2 can be dragged from the slot that refused before.
    StepSeconds(0.25f);
    ASSERT_EQ(Front(0, 0)->CurrentCellItem()->ItemId(), 2);
    DragSlot(0, 0, 10, 0);
    EXPECT_EQ(Board(), "0:0-3-0 5:0-0-0 10:2-0-0");
}

TEST_F(DragManagerTest, AVanishingItemCannotBePicked) {
    Build(kTopRow, "0:1-2-0 5:3-0-0 10:0-0-0");
    // Only the model's cell is emptied here; the view keeps the old item until its disappear
    // effect is done. Picking it up now would bring back an item that no longer exists in the
    // model.
    Model().Unit(0)->grids[0].gridCells[0] = NewCellItem();  // a booster has taken the item
    Front(0, 0)->PlayDisappearFX();
    Step();
    ASSERT_NE(Item(0, 0), nullptr) << "it still shows while it shrinks";
    DragSlot(0, 0, 10, 0);
    EXPECT_EQ(Board(), "0:0-2-0 5:3-0-0 10:0-0-0");
    DragSlot(0, 1, 10, 0);
    EXPECT_EQ(Board(), "0:0-0-0 5:3-0-0 10:2-0-0") << "the shelf's other items can be picked";
}

TEST_F(DragManagerTest, DragsActOnlyWhileALevelIsPlaying) {
    for (const EGameState state : {EGameState::Idle, EGameState::Win, EGameState::Lose}) {
        SCOPED_TRACE(static_cast<int>(state));
        Build(kTopRow, "0:1-0-0");
        gameManager->CurGameState.SetValue(state);
        // A shelf without layers takes a drop while a level is playing, so it is the game state
        // alone that stops this drag.
        DragSlot(0, 0, 5, 0);
        EXPECT_EQ(Board(), "0:1-0-0 5: 10:");
    }
}

TEST_F(DragManagerTest, ALevelThatEndsWhileAnItemIsHeldSnapsItBack) {
    Build(kTopRow, "0:1-0-0");
    engine::GameObject* item = Item(0, 0);
    Press(FrontPoint(0, 0));
    MoveTo(FrontPoint(5, 0));
    ASSERT_TRUE(dragManager->isDragging());
    gameManager->Lose();
    // The held item is let go in the frame after the loss. It is at its slot's origin right after
    // this one step, with no flight to wait for.
    Step();
    EXPECT_FALSE(dragManager->isDragging());
    EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    // The finger lifts after the drag is already over; this late release must not drop anything
    // into unit 5.
    Release(FrontPoint(5, 0));
    EXPECT_EQ(Board(), "0:1-0-0 5: 10:");
}

TEST_F(DragManagerTest, APressAndAReleaseInOneFrameLeaveNothingHeld) {
    // A tap on unit 0's item within one frame, then a drag of unit 5's item: unit 5's item moves.
    Build(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0");
    const uint64_t drops = Plays("sfx-drop-item");
    // Injected events wait until the next Step, so that single frame sees both the press and the
    // release.
    engine::Input::InjectPointerDown(FrontPoint(0, 0));
    engine::Input::InjectPointerUp(FrontPoint(0, 0));
    Step();
    EXPECT_FALSE(dragManager->isDragging());
    EXPECT_EQ(Item(0, 0)->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u) << "the tap put the item back";
    // If the tap had left item 1 held, this drag would move it instead of item 3.
    DragSlot(5, 0, 10, 1);
    EXPECT_EQ(Board(), "0:1-0-0 5:0-0-0 10:0-3-0");
}

TEST_F(DragManagerTest, AWholeDragWithinOneFrameIsADrop) {
    Build(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0");
    engine::Input::InjectPointerDown(FrontPoint(0, 0));
    engine::Input::InjectPointerMove(FrontPoint(10, 2));
    engine::Input::InjectPointerUp(FrontPoint(10, 2));
    // One frame has to pick the item up, carry it and drop it at the last point. Reading only the
    // final pointer state would find no press at all.
    Step();
    EXPECT_FALSE(dragManager->isDragging());
    EXPECT_EQ(Board(), "0:0-0-0 5:3-0-0 10:0-0-1");
    EXPECT_EQ(doneDrags, 1);
}

TEST_F(DragManagerTest, AQuickPressAndMovePicksTheItemWhereTheButtonWentDown) {
    Build(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0");
    engine::Input::InjectPointerDown(FrontPoint(0, 0));
    engine::Input::InjectPointerMove(FrontPoint(0, 2));  // off the item before the frame reads it
    Step();
    ASSERT_TRUE(dragManager->isDragging());
    EXPECT_EQ(dragManager->DraggedObject(), Item(0, 0));
    MoveTo(FrontPoint(10, 0));
    Release(FrontPoint(10, 0));
    EXPECT_EQ(Board(), "0:0-0-0 5:3-0-0 10:1-0-0");
}

TEST_F(DragManagerTest, PausingOrLosingFocusPutsTheHeldItemBack) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "focus lost");
        Build(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0");
        engine::GameObject* item = Item(0, 0);
        Press(FrontPoint(0, 0));
        MoveTo(FrontPoint(10, 1));
        ASSERT_TRUE(dragManager->isDragging());
        // Read after the press and the move, so the two sounds counted below come from the
        // interruption alone.
        const uint64_t drops = Plays("sfx-drop-item");
        if (pause) {
            app.SetPaused(true);
        } else {
            app.SetFocused(false);
        }
        // No frame is stepped in between: the item must be home by the time the pause or focus
        // call returns, since a paused application may run no further frames.
        EXPECT_FALSE(dragManager->isDragging());
        EXPECT_EQ(item->transform()->parent(), Front(0, 0)->transform());
        EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u);
        if (pause) {
            app.SetPaused(false);
        } else {
            app.SetFocused(true);
        }
        // The finger comes up only after the application has resumed. The drag was given up, so
        // this release neither moves the item nor counts as a finished drag.
        Release(FrontPoint(10, 1));
        EXPECT_EQ(Board(), "0:1-0-0 5:3-0-0 10:0-0-0");
        EXPECT_EQ(doneDrags, 0);
    }
}

// The view layer around the board: a full-screen popup, and a HUD whose one element sits over a slot
// (placed by the test at that slot's screen point).
class TestHud : public molvane::BaseUIView {};

// Builds a view stretched over its whole parent, with a small button in it. Both prefabs share the
// TestHud type and differ in layer and background.
engine::GameObject* BuildTestView(engine::Transform* parent, const char* name, molvane::EUILayer layer) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Only the popup gets an image of its own, so it covers the screen for the pointer. The HUD's
    // root has none, which leaves its button as the one element that can be hit.
    if (layer == molvane::EUILayer::Popup) g->AddComponent<engine::Image>();
    g->AddComponent<TestHud>()->SetUILayer(layer);
    engine::GameObject* button = engine::GameObject::Create("Button", g->transform());
    auto* brt = button->AddComponent<engine::RectTransform>();
    // Anchored to the lower left corner, so that a slot's screen point can be used directly as the
    // button's position.
    brt->SetAnchors({0, 0}, {0, 0});
    brt->SetSizeDelta({120, 120});
    button->AddComponent<engine::Image>();
    return g;
}

// Registered before the tests run, as the registrars are objects at namespace scope. The tests
// open these views by the same path without the leading "UI/".
const engine::PrefabRegistrar kTestPopup("UI/Popup/BoardTestPopup", [](engine::Transform* p) {
    return BuildTestView(p, "BoardTestPopup", molvane::EUILayer::Popup);
});
const engine::PrefabRegistrar kTestHud("UI/Menu/BoardTestHud", [](engine::Transform* p) {
    return BuildTestView(p, "BoardTestHud", molvane::EUILayer::Menu);
});

// Adds the canvas, the view manager and the event system to the board scene, which the base class
// has already built when this constructor runs.
class DragWithViewsTest : public DragManagerTest {
protected:
    DragWithViewsTest() {
        engine::GameObject* root = engine::GameObject::Create("UIManager");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        ui = root->AddComponent<molvane::UIManager>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // Opens the HUD with its element over the point.
    void OpenHudOver(engine::Vector2 point) {
        TestHud* hud = ui->Open<TestHud>("Menu/BoardTestHud");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(hud, nullptr);
        auto* button = hud->transform()->Find("Button")->GetComponent<engine::RectTransform>();
        button->SetAnchoredPosition(point);
        // The button is in place for a full frame before the pointer moves onto it. The check at
        // the end proves the setup, as the tests would mean nothing if the interface were not
        // under the finger.
        Step();
        engine::Input::InjectPointerMove(point);
        Step();
        ASSERT_TRUE(ui->IsPointerOverUIObject());
    }
    molvane::UIManager* ui = nullptr;
};

TEST_F(DragWithViewsTest, APopupThatOpensWhileAnItemIsHeldSnapsItBack) {
    Build(kTopRow, "0:1-0-0");
    engine::GameObject* item = Item(0, 0);
    Press(FrontPoint(0, 0));
    MoveTo(FrontPoint(5, 0));
    ASSERT_TRUE(dragManager->isDragging());
    const uint64_t drops = Plays("sfx-drop-item");
    ASSERT_NE(ui->Open<TestHud>("Popup/BoardTestPopup"), nullptr);
    Step();
    EXPECT_FALSE(dragManager->isDragging());
    EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u);
    Release(FrontPoint(5, 0));
    // While the popup is shown no drag starts.
    DragSlot(0, 0, 5, 0);
    // One look at the board covers both the late release of the first item and the whole second
    // drag under the popup.
    EXPECT_EQ(Board(), "0:1-0-0 5: 10:");
}

TEST_F(DragWithViewsTest, AFingerThatGoesDownOverTheInterfaceStartsNoDrag) {
    Build(kTopRow, "0:1-0-0");
    // The button lies over the item that the drag wants to pick up.
    OpenHudOver(FrontPoint(0, 0));
    DragSlot(0, 0, 5, 0);
    EXPECT_EQ(Board(), "0:1-0-0 5: 10:");
}

TEST_F(DragWithViewsTest, OutsideTutorialsTheInterfaceDoesNotMatterWhileDragging) {
    Build(kTopRow, "0:1-0-0");
    // Here the button lies over the target slot instead. Together with the test above, this shows
    // that the interface blocks the start of a drag but not its end.
    OpenHudOver(FrontPoint(5, 1));
    DragSlot(0, 0, 5, 1);
    EXPECT_EQ(Board(), "0:0-0-0 5:0-1-0 10:");
}

}  // namespace
