// How a move feels on the board, driven by pointer events and stepped frame by frame: the held item
// is lifted, the slot it would land in is lit, a refused drop flies back, and a match plays its flash,
// sparks and sound over its slots, with smoke when it clears a shelf's last layer.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/LevelMatchScorer.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/screens/BurstVFX.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

// Callers pass z as 0 when only the distance in the board's plane matters: {3, 4, 0} gives 5.
float Length(engine::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// How an item looks: its scale, where its shadow falls and how dark it is, and its sorting layer.
struct Look {
    float scale = 0;
    engine::Vector3 shadowOffset;
    float shadowAlpha = 0;
    std::string layer;
};

// Copies the values, so a look taken before the drag can be compared after the item has changed.
// The scale is read from x alone.
Look LookOf(const CellItemView* item) {
    return {item->transform()->localScale().x, item->spriteRendererShadow->transform()->localPosition(),
            item->spriteRendererShadow->color().a, item->spriteRenderer->sortingLayerName()};
}

class MoveFeelTest : public BoardScene {
protected:
    CellItemView* ItemAt(int unit, int slot) const { return Front(unit, slot)->CurrentCellItem(); }

    // The front slots that are lit.
    std::vector<const GridCellView*> Lit() const {
        // Asks every front cell of every shelf, so comparing the result with a list of one slot
        // also proves that no other slot is lit.
        std::vector<const GridCellView*> lit;
        for (const GridUnitView* view : views) {
            for (const GridCellView* cell : view->gridCells)
                if (cell->IsHighlighted()) lit.push_back(cell);
        }
        return lit;
    }

    std::vector<BurstVFX*> Effects(const std::string& name) {
        std::vector<BurstVFX*> found;
        // Searches the live scene each time, so an effect that has removed itself is no longer
        // found.
        for (BurstVFX* burst : app.scene().FindObjectsOfType<BurstVFX>())
            if (burst->gameObject()->name() == name) found.push_back(burst);
        return found;
    }

    // The item sits still in its slot, drawn as it was before it was picked up.
    void ExpectAtRest(const CellItemView* item, const GridCellView* slot, const Look& rest) const {
        // Stops this helper before a null item is used; the calling test carries on.
        ASSERT_NE(item, nullptr);
        // The slot as parent and a zero local position together put the item exactly on the slot.
        EXPECT_EQ(item->transform()->parent(), slot->transform());
        EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
        const Look look = LookOf(item);
        EXPECT_FLOAT_EQ(look.scale, 1.0f);
        EXPECT_EQ(look.shadowOffset, rest.shadowOffset);
        EXPECT_FLOAT_EQ(look.shadowAlpha, rest.shadowAlpha);
        EXPECT_EQ(look.layer, "Default");
        // A flight still under way would move the item again on the next frame.
        EXPECT_EQ(dragManager->FlyingBackItem(), nullptr);
    }
};

// Where the held item is released, and where it ends.
struct ReleaseCase {
    const char* name;
    int unit, slot;        // released over this front slot
    int endUnit, endSlot;  // where the item rests afterwards
};

TEST_F(MoveFeelTest, TheHeldItemIsLiftedAndSettlesWhereverItEnds) {
    // The board has item 1 in unit 0 and item 3 in unit 5, both in slot 0. So slot 1 of unit 5 can
    // take the item and its slot 0 cannot.
    const ReleaseCase cases[] = {
        {"dropped into an empty slot", 5, 1, 5, 1},
        {"refused over an occupied slot", 5, 0, 0, 0},
        {"released over its own slot", 0, 0, 0, 0},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kTopRow, "0:1-0-0 5:3-0-0");
        CellItemView* item = ItemAt(0, 0);
        const Look rest = LookOf(item);
        // Lifting changes the sorting layer only; the order inside the layer has to stay, and is
        // compared with this value below.
        const int order = item->spriteRenderer->sortingOrder();

        Press(FrontPoint(0, 0));
        Step();
        // One frame into the lift, the scale must lie strictly between its resting value and the
        // full lift.
        const float easing = LookOf(item).scale;
        EXPECT_GT(easing, 1.0f) << "the lift has begun";
        EXPECT_LT(easing, CellItemView::kLiftScale) << "eased in, not jumped";
        StepSeconds(CellItemView::kLiftSeconds);
        MoveTo(FrontPoint(c.unit, c.slot));
        const Look held = LookOf(item);
        EXPECT_FLOAT_EQ(held.scale, CellItemView::kLiftScale);
        EXPECT_EQ(held.shadowOffset, CellItemView::kLiftedShadowOffset);
        EXPECT_GT(Length(held.shadowOffset), Length(rest.shadowOffset)) << "the shadow falls farther";
        EXPECT_FLOAT_EQ(held.shadowAlpha, CellItemView::kLiftedShadowAlpha);
        EXPECT_GT(held.shadowAlpha, rest.shadowAlpha) << "and darker";
        EXPECT_EQ(held.layer, "DraggingItem");
        EXPECT_EQ(item->spriteRenderer->sortingOrder(), order);

        Release(FrontPoint(c.unit, c.slot));
        // Long enough for a refused drop to fly home, with 0.05 s, three frames, to spare. An
        // accepted drop gets the same wait to settle.
        StepSeconds(CellItemView::kFlyBackSeconds + 0.05f);
        EXPECT_EQ(ItemAt(c.endUnit, c.endSlot), item);
        ExpectAtRest(item, Front(c.endUnit, c.endSlot), rest);
    }
}

// Where the finger holds the item, and whether that slot is lit.
struct HoverCase {
    const char* name;
    int unit, slot;  // -1: outside every shelf
    bool lit;
};

TEST_F(MoveFeelTest, OnlyASlotTheBoardWouldTakeTheItemIntoIsLit) {
    const HoverCase cases[] = {
        {"empty slot of a shelf", 5, 1, true},  {"shelf without layers", 1, 2, true},
        {"occupied slot", 5, 0, false},         {"its own slot, still holding it", 0, 0, false},
        {"empty position", 6, 1, false},        {"disabled shelf", 10, 1, false},
        {"outside every shelf", -1, -1, false},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The top row and one shelf under its left end (unit 1); unit 6 beside it is an empty position.
        Build("1-1-1 1-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-0 5:3-0-0 10:0-0-0");
        // Unit 10 has free slots, so only the disabling can keep its slot dark.
        views[10]->SetIsDisabled(true);
        const engine::Vector2 point = c.unit < 0 ? engine::Vector2{540, 1900} : FrontPoint(c.unit, c.slot);
        Press(FrontPoint(0, 0));
        MoveTo(point);
        // The model is not asked for a point outside every shelf, which has no unit, nor for unit
        // 0, the shelf the held item comes from.
        if (c.unit >= 0 && c.unit != 0) {
            ASSERT_EQ(c.lit, Model().CanDrop(c.unit, c.slot)) << "the board model's own answer";
        }
        const std::vector<const GridCellView*> expected =
            c.lit ? std::vector<const GridCellView*>{Front(c.unit, c.slot)}
                  : std::vector<const GridCellView*>{};
        EXPECT_EQ(Lit(), expected);
        // The drag manager's own record must agree with the flags of the cells.
        EXPECT_EQ(dragManager->HighlightedCell(), c.lit ? Front(c.unit, c.slot) : nullptr);
        Release(point);
        EXPECT_TRUE(Lit().empty()) << "nothing stays lit after the release";
    }
}

TEST_F(MoveFeelTest, TheLightFollowsTheFingerAndGoesWhenTheDragIsCancelled) {
    Build(kTopRow, "0:1-0-0 5:3-0-0");
    Press(FrontPoint(0, 0));
    MoveTo(FrontPoint(5, 1));
    EXPECT_EQ(Lit(), (std::vector<const GridCellView*>{Front(5, 1)}));
    MoveTo(FrontPoint(5, 2));
    EXPECT_EQ(Lit(), (std::vector<const GridCellView*>{Front(5, 2)}));
    // An occupied slot is not lit, and the light of the slot before it must go out as well.
    MoveTo(FrontPoint(5, 0));
    EXPECT_TRUE(Lit().empty());
    MoveTo(FrontPoint(10, 0));
    EXPECT_EQ(Lit(), (std::vector<const GridCellView*>{Front(10, 0)}));
    // Pausing cancels the drag, so the release after the pause has nothing to drop and the board
    // below is unchanged. "10:" is a shelf without layers.
    app.SetPaused(true);
    EXPECT_TRUE(Lit().empty()) << "a snap-back puts the light out";
    app.SetPaused(false);
    Release(FrontPoint(10, 0));
    EXPECT_EQ(Board(), "0:1-0-0 5:3-0-0 10:");
}

TEST_F(MoveFeelTest, ARefusedDropFliesBackToItsSlotAndLands) {
    Build(kTopRow, "0:1-0-0 5:3-0-0");
    CellItemView* item = ItemAt(0, 0);
    const Look rest = LookOf(item);
    // Plays gives a running total, so the test works with the difference from here.
    const uint64_t drops = Plays("sfx-drop-item");
    Drag(FrontPoint(0, 0), FrontPoint(5, 0));
    EXPECT_FALSE(dragManager->isDragging());
    EXPECT_EQ(dragManager->FlyingBackItem(), item);
    EXPECT_EQ(Board(), "0:1-0-0 5:3-0-0 10:");
    EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u);

    // From the release point, every frame nearer to the slot, drawn above the board until it lands.
    const float released =
        Length(Front(5, 0)->transform()->position() - Front(0, 0)->transform()->position());
    float distance = Length(item->transform()->localPosition());
    // More than half of the way is still ahead right after the release, which a jump to the slot
    // would not leave.
    EXPECT_GT(distance, 0.5f * released) << "it has not jumped back";
    int frames = 1;  // the release frame has flown already
    // The limit of 60 frames, one second, ends the loop if the item never lands.
    while (dragManager->FlyingBackItem() && frames < 60) {
        EXPECT_EQ(item->spriteRenderer->sortingLayerName(), "DraggingItem");
        Step();
        ++frames;
        const float now = Length(item->transform()->localPosition());
        EXPECT_LT(now, distance);
        distance = now;
    }
    // The flight is counted in whole frames, so it may differ from the set time by up to one and a
    // half of them, 0.025 s.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, CellItemView::kFlyBackSeconds, 1.5f * kFrame);
    ExpectAtRest(item, Front(0, 0), rest);
    EXPECT_EQ(Plays("sfx-drop-item") - drops, 2u) << "the landing makes no second sound";
}

// What happens while a refused drop is flying back.
enum class Interruption { Pause, FocusLost, LevelEnds, AnotherItemIsPicked, TheFlyingItemIsPicked };

struct FlightCase {
    const char* name;
    Interruption what;
};

// Each case breaks into a flight two steps after the drag. The item must either be back in its
// slot, looking as it did at rest, or be held again.
TEST_F(MoveFeelTest, AFlightBackIsNeverLeftMidway) {
    const FlightCase cases[] = {
        {"pause", Interruption::Pause},
        {"focus lost", Interruption::FocusLost},
        {"level ends", Interruption::LevelEnds},
        {"another item is picked", Interruption::AnotherItemIsPicked},
        {"the flying item is picked", Interruption::TheFlyingItemIsPicked},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kTopRow, "0:1-0-0 5:3-0-0 10:0-0-0");
        CellItemView* item = ItemAt(0, 0);
        const Look rest = LookOf(item);
        Drag(FrontPoint(0, 0), FrontPoint(5, 0));
        Step(2);
        ASSERT_EQ(dragManager->FlyingBackItem(), item);
        ASSERT_GT(Length(item->transform()->localPosition()), 0.1f) << "midway";

        switch (c.what) {
            // No frame is stepped between the pause and the check: the item must be home at once,
            // as nothing moves it while the game is paused. Losing focus follows the same rule.
            case Interruption::Pause:
                app.SetPaused(true);
                ExpectAtRest(item, Front(0, 0), rest);
                app.SetPaused(false);
                break;
            case Interruption::FocusLost:
                app.SetFocused(false);
                ExpectAtRest(item, Front(0, 0), rest);
                app.SetFocused(true);
                break;
            case Interruption::LevelEnds:
                // Here one frame passes before the check.
                gameManager->Lose();
                Step();
                ExpectAtRest(item, Front(0, 0), rest);
                break;
            case Interruption::AnotherItemIsPicked:
                // Taking another item ends the flight at once and starts a new drag, which then
                // works as usual: the 3 of unit 5 goes to slot 1 of unit 10.
                Press(FrontPoint(5, 0));
                ExpectAtRest(item, Front(0, 0), rest);
                EXPECT_EQ(dragManager->DraggedObject(), ItemAt(5, 0)->gameObject());
                MoveTo(FrontPoint(10, 1));
                Release(FrontPoint(10, 1));
                EXPECT_EQ(Board(), "0:1-0-0 5:0-0-0 10:0-3-0");
                ExpectAtRest(item, Front(0, 0), rest);
                break;
            case Interruption::TheFlyingItemIsPicked:
                // Pressed where the item is now, between the two shelves, not at its slot. The
                // flight ends without a landing and the item is held again.
                Press(ScreenOf(item->transform()->position()));
                EXPECT_EQ(dragManager->DraggedObject(), item->gameObject());
                EXPECT_EQ(dragManager->FlyingBackItem(), nullptr);
                MoveTo(FrontPoint(10, 0));
                Release(FrontPoint(10, 0));
                EXPECT_EQ(Board(), "0:0-0-0 5:3-0-0 10:1-0-0");
                // The item was dropped from the lifted state, so it needs the lift time to come
                // back to its resting look.
                StepSeconds(CellItemView::kLiftSeconds + kFrame);
                ExpectAtRest(item, Front(10, 0), rest);
                break;
        }
    }
}

TEST_F(MoveFeelTest, AMatchFlashesAndSparksOverItsThreeSlotsWithTheMatchSound) {
    // The scoring of a level being played, whose combo plays the match sound.
    auto* combo = engine::GameObject::Create("Combo")->AddComponent<ComboManager>();
    // Points are kept outside the scene, so those of earlier tests are cleared first.
    PointManager::ResetForTests();
    LevelMatchScorer scorer;
    Model().SetScorer(&scorer);
    // The bar separates layers, front first: 1-1-0 is in front of 2-3-0. The 1 from unit 5 fills
    // slot 2 and makes 1-1-1; that layer goes and 2-3-0 comes to the front.
    Build(kTopRow, "0:1-1-0|2-3-0 5:1-0-0");
    ASSERT_TRUE(Effects("MatchEffect").empty());
    const uint64_t sounds = Plays("sfx-combo-1");

    DragSlot(5, 0, 0, 2);
    ASSERT_EQ(Board(), "0:2-3-0 5:0-0-0 10:");
    EXPECT_EQ(combo->CurrentCombo(), 1);
    EXPECT_EQ(Plays("sfx-combo-1") - sounds, 1u);
    const std::vector<BurstVFX*> bursts = Effects("MatchEffect");
    ASSERT_EQ(bursts.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const engine::Vector3 slot = Front(0, s)->transform()->position();
        int at = 0;
        for (const BurstVFX* burst : bursts) {
            const engine::Vector3 p = burst->transform()->position();
            // Compared in x and y only, so an effect may lie at another depth. Exactly one for
            // each slot rules out three effects on the same spot.
            if (Length({p.x - slot.x, p.y - slot.y, 0}) < 1e-4f) ++at;
        }
        EXPECT_EQ(at, 1) << "one effect over the slot";
    }
    for (const BurstVFX* burst : bursts) {
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_FALSE(burst->settings.flashSprite.empty()) << "a flash";
        EXPECT_GT(burst->transform()->childCount(), 1) << "and a burst of particles";
        EXPECT_GT(burst->settings.sortingOrder, CellItemView::kFrontSortingOrder) << "drawn over the items";
    }
    // The point at which a cleared shelf would start to smoke; here the second layer is still
    // there.
    StepSeconds(GridUnitView::MATCH_REDRAW_DELAY + kFrame);
    EXPECT_TRUE(Effects("SmokeEffect").empty()) << "the shelf still holds a layer";
    EXPECT_FALSE(views[0]->_smokeVFX->activeSelf());

    StepSeconds(1.5f);
    EXPECT_TRUE(Effects("MatchEffect").empty()) << "each effect removes itself";
    // The scorer is a local of this test, so the model must let go of it before it is destroyed.
    Model().SetScorer(nullptr);
}

TEST_F(MoveFeelTest, AMatchThatClearsTheLastLayerOfAShelfGoesUpInSmoke) {
    // Unit 0 has a single layer, so the match leaves it empty. Unit 5 is emptied by the move
    // alone, and the 4 in unit 10 keeps the board from being cleared.
    Build(kTopRow, "0:1-1-0 5:1-0-0 10:4-0-0");
    DragSlot(5, 0, 0, 2);
    ASSERT_EQ(Board(), "0:0-0-0 5:0-0-0 10:4-0-0");
    EXPECT_TRUE(Effects("SmokeEffect").empty()) << "first the flash over the matched items";
    // The smoke waits for the redraw that takes the matched items away, one frame past the delay.
    StepSeconds(GridUnitView::MATCH_REDRAW_DELAY + kFrame);
    EXPECT_TRUE(views[0]->_smokeVFX->activeSelf()) << "the smoke as they go";
    const std::vector<BurstVFX*> smoke = Effects("SmokeEffect");
    ASSERT_EQ(smoke.size(), 1u) << "only the shelf the match cleared, not the one the move emptied";
    const engine::Vector3 shelf = views[0]->transform()->position();
    const engine::Vector3 puff = smoke[0]->transform()->position();
    EXPECT_LT(Length({puff.x - shelf.x, puff.y - shelf.y, 0}), 0.5f) << "over the cleared shelf";
    EXPECT_FALSE(views[5]->_smokeVFX->activeSelf());

    // The shelf's own smoke object is switched off after its set time, while the burst effect is
    // given another 1.5 s to remove itself.
    StepSeconds(GridUnitView::SMOKE_PARTICLE_TIME + 0.05f);
    EXPECT_FALSE(views[0]->_smokeVFX->activeSelf());
    StepSeconds(1.5f);
    EXPECT_TRUE(Effects("SmokeEffect").empty());
}

}  // namespace
