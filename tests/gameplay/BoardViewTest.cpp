// The board's views drawn from the model: slots, items, previews, the match animation and the
// registry that joins views and model.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GameData.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

// The tests compare two readings of a board: Board() is the model as item text, and FrontIds() and
// PreviewIds() are what the views show. The two may differ on purpose while an animation runs,
// because the model changes at once and the shelf is drawn again later.
class BoardViewTest : public BoardScene {};

// Reads the item views, not the model's records, so it reports what is on screen even when the
// model has moved on. A slot without an item view counts as 0, which keeps the result aligned with
// the slots: 1-0-2 gives {1, 0, 2}.
std::vector<int> FrontIds(const GridUnitView* view) {
    std::vector<int> ids;
    for (const GridCellView* cell : view->gridCells)
        ids.push_back(cell->CurrentCellItem() ? cell->CurrentCellItem()->ItemId() : 0);
    return ids;
}

// Does the same for the slots of the second layer. A shelf with one layer, or none, gives zeros
// here.
std::vector<int> PreviewIds(const GridUnitView* view) {
    std::vector<int> ids;
    for (const GridCellView* cell : view->nextGridCells)
        ids.push_back(cell->CurrentCellItem() ? cell->CurrentCellItem()->ItemId() : 0);
    return ids;
}

TEST_F(BoardViewTest, ShelvesShowTheirFrontLayerAndAGreyPreviewOfTheNext) {
    // Unit 0 has two layers and so a preview, unit 5 has one layer and none, and unit 10 is a
    // shelf without items. Together they cover the three ways a standing shelf can be filled.
    Build("1-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "0:1-0-2|3-3-0 5:4-4-4");
    ASSERT_EQ(views.size(), 15u);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(PreviewIds(views[0]), (std::vector<int>{3, 3, 0}));
    EXPECT_TRUE(views[0]->nextSetsHolder->activeSelf());
    EXPECT_FALSE(views[5]->nextSetsHolder->activeSelf()) << "a single layer shows no preview";

    const CellItemView* front = Front(0, 0)->CurrentCellItem();
    const CellItemView* back = Preview(0, 0)->CurrentCellItem();
    ASSERT_TRUE(front && back);
    EXPECT_TRUE(front->Collider()->enabled());
    EXPECT_FALSE(back->Collider()->enabled()) << "a preview item can never be picked";
    EXPECT_EQ(front->spriteRenderer->color(), engine::Color::White());
    EXPECT_EQ(back->spriteRenderer->color(), CellItemView::kBackColor);
    EXPECT_EQ(front->spriteRenderer->sortingLayerName(), "Default");
    ASSERT_NE(front->spriteRenderer->sprite(), nullptr);
    EXPECT_EQ(front->spriteRenderer->sprite()->path(),
              itemManager->ItemConfig().GetItemData("1")->spritePath);
    EXPECT_EQ(front->spriteRendererShadow->sprite(), front->spriteRenderer->sprite());
    // Compares the record references rather than the ids. A copy with the same id would show
    // correctly now, but later changes to the model would not reach the slot.
    EXPECT_EQ(Front(0, 0)->Data(), Model().Unit(0)->grids[0].gridCells[0])
        << "the slot holds the model's record";
    EXPECT_EQ(Front(0, 1)->CurrentCellItem(), nullptr) << "an empty record has no item view";
    EXPECT_EQ(Preview(0, 0)->Collider(), nullptr) << "preview slots stay out of the drop test";
}

TEST_F(BoardViewTest, AnEmptyPositionGetsAViewButShowsNoShelfAndNoItems) {
    // The first number of the top row is 0, so unit 0 is a None position, while units 5 and 10 are
    // Normal shelves.
    Build("0-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "");
    // A None unit authored with items would be refused by the level checks; draw one anyway.
    Model().Unit(0)->grids.push_back(GridCellData::FromIds(1, 1, 1));
    // The layer was added straight to the model after the build, so the view has to be given the
    // unit again before it can react to it.
    views[0]->SetDataView(0, Model().Unit(0));
    Step();
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(views[0]->gameObject()->name(), "None");
    EXPECT_FALSE(views[0]->IsDraggable());
    EXPECT_FALSE(views[0]->IsDroppable());
    EXPECT_TRUE(views[5]->IsDroppable());

    engine::DrawList frame;
    engine::DrawRegistry::BuildFrame(frame);
    std::vector<std::string> shelves;
    // Collects the owner path of every command that uses the default shelf sprite. Both shelves
    // have the same path, so the comparison with two equal entries also checks their number, and a
    // shelf drawn for the None position would add a third.
    for (const auto& command : frame.Commands()) {
        if (command.sprite == BoardTemplates::DEFAULT_SHELF_SPRITE) shelves.push_back(command.owner);
    }
    EXPECT_EQ(shelves, (std::vector<std::string>{"Board/Normal/Shelf", "Board/Normal/Shelf"}))
        << "only the two standing shelves are drawn";
}

TEST_F(BoardViewTest, ItemsWearTheirSkinOrTheirHiddenPicture) {
    // Skin 7 gets a picture and is then put on item 2. In the board below item 2 lies in slot 1
    // and item 1, which has no skin, in slot 0, so one shelf shows both outcomes.
    itemManager->SetSkinSpritePath("7", "Skins/skin_07");
    itemManager->ChangeItemSkin("7", "2");
    Build(kTopRow, "0:1-2-0");
    Model().Unit(0)->grids[0].gridCells[0]->isUnknown = true;
    Model().Unit(0)->grids[0].gridCells[1]->isUnknown = true;
    // The hidden flags were set on the records after the build, so the items are spawned again to
    // pick them up.
    views[0]->SpawnItem();
    struct Case {
        int slot;
        std::string sprite;
    };
    const Case cases[] = {
        {0, itemManager->ItemConfig().GetItemData("1")->unknownSpritePath},  // hidden, no skin
        {1, "Skins/skin_07"},                                                // hidden, with a skin
    };
    for (const Case& c : cases) {
        const CellItemView* item = Front(0, c.slot)->CurrentCellItem();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->spriteRenderer->sprite(), nullptr) << c.slot;
        EXPECT_EQ(item->spriteRenderer->sprite()->path(), c.sprite) << c.slot;
    }
}

TEST_F(BoardViewTest, AnItemWithoutATableRowDrawsNoSprite) {
    // The parser accepts the id 999 although the item table has no row for it, so the gap first
    // shows when the sprite is looked up.
    Build(kTopRow, "0:999-0-0");
    const CellItemView* item = Front(0, 0)->CurrentCellItem();
    ASSERT_NE(item, nullptr) << "the item view stays, empty";
    EXPECT_EQ(item->spriteRenderer->sprite(), nullptr);
}

TEST_F(BoardViewTest, ShelfArtSortsByTheWholePartOfItsHeight) {
    Build(kTopRow, "");
    struct Case {
        float y;
        int order;
    };
    // The height is cut towards zero and then multiplied by ten: -2.5 becomes -2 and gives -20,
    // and 7.35 becomes 7 and gives 70. The case -0.75 tells cutting from rounding down, which
    // would give -10 instead of 0.
    for (const Case& c : {Case{-2.5f, -20}, Case{1.9f, 10}, Case{7.35f, 70}, Case{-0.75f, 0}}) {
        views[0]->transform()->SetPosition({0, c.y, 1});
        // The order is read after this call, made once the shelf stands at its new height.
        views[0]->SetSpriteRenderer(nullptr);
        EXPECT_EQ(views[0]->sprite->sortingOrder(), c.order) << c.y;
    }
}

TEST_F(BoardViewTest, ShelvesStandAtTheBoardPositions) {
    // All fifteen positions hold a Normal shelf, so every index of the position table is checked.
    Build("1-1-1 1-1-1 1-1-1 1-1-1 1-1-1", "");
    for (int i = 0; i < 15; ++i) {
        // On the board, which is fitted to its area of the screen.
        const engine::Vector3 p = views[i]->transform()->localPosition();
        // Compares the local position, because the board itself is fitted to the screen and world
        // positions would include that fit.
        EXPECT_EQ(p, GameData::GridPositionData.at(i)) << i;
        // Every front slot is on screen.
        for (int s = 0; s < 3; ++s) {
            // Tests the slots in screen pixels of a 1080 by 1920 portrait view, so a wrong fit of
            // the board shows up even when the local positions are right.
            const engine::Vector2 screen = FrontPoint(i, s);
            EXPECT_TRUE(screen.x > 0 && screen.x < 1080 && screen.y > 0 && screen.y < 1920) << i << "/" << s;
        }
    }
    EXPECT_EQ(GridUnitManager::I()->CurrentGridUnitViews.size(), 15u);
    // The registry is asked with the model's own unit object, which is how code that only holds
    // model data gets to a view.
    EXPECT_EQ(GridUnitManager::I()->GetGridUnitView(Model().Unit(4)), views[4]);
}

TEST_F(BoardViewTest, RebuildingLeavesOneSetOfViews) {
    Build(kTopRow, "0:1-1-0");
    Build(kTopRow, "0:2-2-0");
    // The children of the board and the views in the whole scene are counted separately. An old
    // view that was only detached from the board would pass the first count and fail the second.
    EXPECT_EQ(board->transform()->childCount(), 15);
    EXPECT_EQ(app.scene().CountObjectsOfType<GridUnitView>(), 15);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{2, 2, 0}));
}

TEST_F(BoardViewTest, ARebuildDuringAMatchOrAVanishLeavesTheNewBoardAlone) {
    // The old board's re-draw (0.2 s after the match) or vanish (1.6 s) falls due around the frame
    // of the rebuild, while the old views are still in the scene.
    for (int frames = 9; frames <= 13; ++frames) {
        for (const bool vanish : {false, true}) {
            SCOPED_TRACE((vanish ? "vanish, frame " : "match, frame ") + std::to_string(frames));
            // Dragging the 1 from unit 5 completes 1-1-1 on unit 0 for the match case. The vanish
            // case uses unit 10, and the items left over keep the game from being won in either
            // case.
            Build(kTopRow, "0:1-1-0|2-0-0 5:1-0-0 10:3-4-0");
            if (vanish) {
                Front(10, 0)->PlayDisappearFX();
                Step(84);
            } else {
                DragSlot(5, 0, 0, 2);
            }
            Step(frames);
            Build(kTopRow, "0:5-5-0 5:6-0-0");
            // Two seconds is longer than both delays, so a callback left over from the old board
            // would have run by now.
            StepSeconds(2.0f);
            // A shelf without layers still prints its index and a colon, hence the bare "10:",
            // while an empty None position prints nothing.
            EXPECT_EQ(Board(), "0:5-5-0 5:6-0-0 10:");
            EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
            EXPECT_EQ(board->transform()->childCount(), 15);
        }
    }
}

TEST_F(BoardViewTest, AMissingTemplateIsLoggedAndLeavesThePositionEmpty) {
    // Must stand before Build, because the templates are looked up while the board is built. When
    // the object leaves the scope the templates are registered again, so later tests can build
    // this kind of shelf.
    const boardtest::WithoutTemplate without("Prefabs/Grids/Roller");
    engine::LogCapture log;
    Build("7-1-1 0-0-0 0-0-0 0-0-0 0-0-0", "5:1-1-0");
    EXPECT_TRUE(log.Contains("Prefab not found at path: Prefabs/Grids/Roller"));
    // The missing view keeps its place in the list as null, so the index of a view still equals
    // the index of its unit and views[5] remains the shelf of unit 5.
    EXPECT_EQ(views[0], nullptr);
    EXPECT_EQ(FrontIds(views[5]), (std::vector<int>{1, 1, 0}));
}

TEST_F(BoardViewTest, CellViewLookupCoversOnlyTheTwoShownLayers) {
    Build(kTopRow, "0:1-1-0|2-2-0|3-3-0");
    GridUnitManager& registry = *GridUnitManager::I();
    const GridUnitData* unit = Model().Unit(0);
    // Layer 0 maps to the front slots and layer 1 to the preview slots. Layer 2 exists in the
    // model but has no slots, and slot 3 lies past the last valid slot, 2; both give null.
    EXPECT_EQ(registry.GetCellView(unit, 0, 2), Front(0, 2));
    EXPECT_EQ(registry.GetCellView(unit, 1, 0), Preview(0, 0));
    EXPECT_EQ(registry.GetCellView(unit, 2, 0), nullptr);
    EXPECT_EQ(registry.GetCellView(unit, 0, 3), nullptr);
    const GridUnitData elsewhere;
    EXPECT_EQ(registry.GetCellView(&elsewhere, 0, 0), nullptr) << "a unit that is not on the board";
    EXPECT_EQ(registry.GetGridViewType(EGridType::Normal).size(), 3u);
    // The fifteen positions less the three Normal shelves leave twelve None positions.
    EXPECT_EQ(registry.GetNoneGridRemains().size(), 12u);
}

TEST_F(BoardViewTest, AnUnregisteredViewUpdatesNothingButStillRunsTheEndTests) {
    Build(kTopRow, "0:1-1-0");
    // Makes a real shelf view from the template but gives it no unit, so the registry knows
    // nothing of it.
    engine::GameObject* stray = engine::Resources::Instantiate("Prefabs/Grids/Normal", board->transform());
    auto* view = stray->GetComponent<GridUnitView>();
    engine::LogCapture log;
    GridUnitManager::I()->UpdateGridData(view);
    EXPECT_TRUE(log.Contains("Can't update data"));
    EXPECT_EQ(Board(), "0:1-1-0 5: 10:");

    // Empty the board behind the registry's back: the end tests still run for a stray view.
    Model().Unit(0)->grids[0] = GridCellData();
    GridUnitManager::I()->CheckMatchThree(view);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
}

// The match animation: every front slot plays the effect, and the unit is drawn again 0.2 s later.
TEST_F(BoardViewTest, AMatchPlaysTheEffectAndRedrawsAfterAFifthOfASecond) {
    // The 1 dragged from unit 5 fills slot 2 and makes 1-1-1. The layer 2-3-0 behind it then
    // becomes the front layer.
    Build(kTopRow, "0:1-1-0|2-3-0 5:1-0-0");
    int matches = 0;
    // The handler runs inside the drag, before the matched layer is removed, so a listener can
    // still read the matched items from the model. That is why it sees two layers, while Board()
    // below shows one.
    const auto token = GridUnitManager::OnGridUnitMatch.Add([&](GridUnitView* v) {
        EXPECT_EQ(v, views[0]);
        EXPECT_EQ(Model().Unit(0)->grids.size(), 2u) << "told before the layer leaves the model";
        ++matches;
    });
    DragSlot(5, 0, 0, 2);
    // The event is static and the handler refers to local variables, so it has to be removed
    // before they go out of scope.
    GridUnitManager::OnGridUnitMatch.Remove(token);
    EXPECT_EQ(matches, 1);
    // The model is already past the match here, while the views still show the three matched
    // items. Code that reads the views in this window gets the old layer.
    EXPECT_EQ(Board(), "0:2-3-0 5:0-0-0 10:");
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{1, 1, 1})) << "the matched items stay until the re-draw";
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Front(0, s)->_skeAniMatchThree->currentAnimation(), "effetc");
        EXPECT_TRUE(Front(0, s)->_skeAniMatchThree->gameObject()->activeSelf());
    }
    EXPECT_GT(Front(0, 0)->transform()->localScale().x, 1.0f) << "the pulse is running";

    // The two steps bracket the delay: at 0.15 s the old items are still there, and at 0.25 s the
    // next layer has been drawn.
    StepSeconds(0.15f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{1, 1, 1}));
    StepSeconds(0.1f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{2, 3, 0}));
    // The shelf had two layers and is down to one, so there is nothing left to preview.
    EXPECT_FALSE(views[0]->nextSetsHolder->activeSelf());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Front(0, 0)->transform()->localScale().x, 1.0f) << "the pulse ends at scale 1";
    EXPECT_FALSE(Front(0, 0)->_skeAniMatchThree->gameObject()->activeSelf());
}

TEST_F(BoardViewTest, AMatchOnTheLastLayerEmptiesTheShelfAndWins) {
    Build(kTopRow, "0:1-1-0 5:1-0-0");
    DragSlot(5, 0, 0, 2);
    // The last layer is not removed but stays as an empty one, 0-0-0. Unit 10 never had a layer
    // and prints none.
    EXPECT_EQ(Board(), "0:0-0-0 5:0-0-0 10:");
    // The win is decided from the model during the drag, without waiting for the shelf to be drawn
    // again.
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Win);
    StepSeconds(0.25f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{0, 0, 0}));
}

TEST_F(BoardViewTest, TwoMatchesInOnePassClearBothLayersAndScoreTheRisingCombo) {
    // The drop completes 1-1-1, its removal brings 2-2-2 to the front, which matches in the same
    // pass, and 3-0-0 stops the chain.
    Build(kTopRow, "0:1-1-0|2-2-2|3-0-0 5:1-0-0");
    int matches = 0;
    const auto token = GridUnitManager::OnGridUnitMatch.Add([&](GridUnitView*) { ++matches; });
    DragSlot(5, 0, 0, 2);
    GridUnitManager::OnGridUnitMatch.Remove(token);
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(Model().OwnScorer().CurrentCombo(), 2);
    // The first match scores 1 and the second 2, the combo at that moment, which makes 3.
    EXPECT_EQ(Model().OwnScorer().Points(), 3);
    EXPECT_EQ(Board(), "0:3-0-0 5:0-0-0 10:");
    StepSeconds(0.25f);
    // Both matches are covered by what is drawn after the delay: the shelf goes straight to the
    // third layer.
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{3, 0, 0}));
}

TEST_F(BoardViewTest, AMoveLeavesAFreshRecordBehindAndCarriesItsOwn) {
    Build(kTopRow, "0:1-2-0 5:3-0-0");
    // Keeps a reference to the record from before the drag, so the checks can tell the same object
    // from an equal one.
    const CellItemRef moved = Front(0, 0)->Data();
    CellItemView* item = Front(0, 0)->CurrentCellItem();
    DragSlot(0, 0, 5, 1);
    EXPECT_EQ(Front(5, 1)->Data(), moved) << "the record object itself travels";
    EXPECT_EQ(Front(5, 1)->CurrentCellItem(), item) << "and so does its view";
    EXPECT_EQ(item->CurrentGridCell(), Front(5, 1));
    // The slot left behind gets a new empty record. If it kept the old one, two slots would share
    // a record and a change to one would show in both.
    EXPECT_NE(Front(0, 0)->Data(), moved);
    EXPECT_TRUE(Front(0, 0)->Data()->IsEmpty());
    EXPECT_EQ(Front(0, 0)->CurrentCellItem(), nullptr);
    EXPECT_EQ(Model().Unit(5)->grids[0].gridCells[1], moved);
    EXPECT_EQ(Board(), "0:0-2-0 5:3-1-0 10:");
}

TEST_F(BoardViewTest, EmptyingAFrontLayerRevealsTheNextOneAndChecksItAtOnce) {
    // Taking the 1 empties the front layer of unit 0, so 2-2-2 comes forward, matches and leaves
    // 4-0-0. Unit 5 starts with an empty layer that receives the 1.
    Build(kTopRow, "0:1-0-0|2-2-2|4-0-0 5:0-0-0");
    int matches = 0;
    const auto token = GridUnitManager::OnGridUnitMatch.Add([&](GridUnitView* v) {
        EXPECT_EQ(v, views[0]);
        ++matches;
    });
    DragSlot(0, 0, 5, 0);
    GridUnitManager::OnGridUnitMatch.Remove(token);
    EXPECT_EQ(matches, 1) << "the revealed triple matches before the target is updated";
    EXPECT_EQ(Board(), "0:4-0-0 5:1-0-0 10:");
    StepSeconds(0.25f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{4, 0, 0}));
}

TEST_F(BoardViewTest, AMoveWithinOneShelfReportsOnlyTheArrival) {
    // The front layer keeps one item throughout: were the departure reported first, the emptied
    // front layer would be removed and the layer behind brought forward.
    Build(kTopRow, "0:1-0-0|5-5-0");
    DragSlot(0, 0, 0, 2);
    // The 1 only changes from slot 0 to slot 2, and 5-5-0 stays behind it.
    EXPECT_EQ(Board(), "0:0-0-1|5-5-0 5: 10:");
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{0, 0, 1}));
}

TEST_F(BoardViewTest, TheVanishShrinksTheSlotAndThenRedrawsTheShelf) {
    Build(kTopRow, "0:1-2-0|3-0-0");
    // The model has to be changed before the animation starts, since the redraw at its end shows
    // whatever the records hold then.
    Model().Unit(0)->grids[0].gridCells[0] = NewCellItem();  // a booster has emptied the record
    Front(0, 0)->PlayDisappearFX();
    StepSeconds(0.8f);
    EXPECT_LT(Front(0, 0)->transform()->localScale().x, 1.2f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{1, 2, 0})) << "the old item shows while it shrinks";
    // Together with the step before this makes 1.7 s, just past the 1.6 s the vanish takes.
    StepSeconds(0.9f);
    // The 2 still lies in the front layer, so the layer with the 3 does not come forward.
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{0, 2, 0}));
    EXPECT_FLOAT_EQ(Front(0, 0)->transform()->localScale().x, 1.0f) << "the re-spawn restores the scale";
}

TEST_F(BoardViewTest, StartingAnAnimationStopsTheOneRunning) {
    Build(kTopRow, "0:1-2-0");
    Front(0, 0)->PlayDisappearFX();
    // One second is well inside the 1.6 s vanish, so the next call meets a running animation. The
    // second wait brings the total to 2 s, past the time at which the vanish would have drawn the
    // shelf again.
    StepSeconds(1.0f);
    Front(0, 0)->PlayScaleAnimation();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Front(0, 0)->transform()->localScale().x, 1.0f);
    EXPECT_EQ(FrontIds(views[0]), (std::vector<int>{1, 2, 0})) << "the stopped vanish never redraws";
}

// The Transformation booster has already written the new ids into the records; the views swap the
// named slots and then draw the unit again and run the match rule.
struct SwapCase {
    const char* name;
    // Chooses the layer: true means the preview, layer 1, and false the front, layer 0.
    bool preview;
    int slot;
    // The board after the match rule has run. In the front case 1-1-1|3-0-0 has by then lost its
    // first layer and reads 3-0-0; in the preview case nothing matches.
    const char* boardAfter;
};

TEST_F(BoardViewTest, ATransformationSwapsTheNamedSlotsThenRedrawsAndMatches) {
    const SwapCase cases[] = {
        {"front slot completes a triple", false, 2, "0:3-0-0 5: 10:"},
        {"preview slot keeps its grey", true, 1, "0:1-1-2|3-1-0 5: 10:"},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kTopRow, "0:1-1-2|3-0-0");
        GridUnitData* unit = Model().Unit(0);
        const int layer = c.preview ? 1 : 0;
        CellItemRef record = unit->grids[layer].gridCells[c.slot];
        // Writes into the shared record, so the model holds the new id at once, while the item
        // view keeps the id it was drawn with until the swap reaches its midpoint.
        record->ItemId = 1;
        GridCellView* cell = c.preview ? Preview(0, c.slot) : Front(0, c.slot);
        // Slot 2 of the front layer showed a 2, and slot 1 of the preview was empty, which reads
        // as 0.
        const int oldId = c.preview ? 0 : 2;

        EventData::UseTransformationBoosterEvent event;
        // An entry names the unit index, the record, the layer and the slot. The record must be
        // the very object the unit holds, as the next test shows.
        event.items.emplace_back(0, record, layer, c.slot);
        EventManager::TriggerEvent(EventName::UseTransformationBooster, &event);

        // The swap shrinks the slot, draws it again at scale 0 and lets it grow back. The reads at
        // 1.55 s and 1.65 s lie on either side of that midpoint.
        StepSeconds(1.55f);
        EXPECT_EQ(cell->CurrentCellItem() ? cell->CurrentCellItem()->ItemId() : 0, oldId)
            << "not yet re-drawn";
        EXPECT_LT(cell->transform()->localScale().x, 0.05f);
        StepSeconds(0.1f);
        ASSERT_NE(cell->CurrentCellItem(), nullptr) << "re-drawn at the midpoint";
        EXPECT_EQ(cell->CurrentCellItem()->ItemId(), 1);
        EXPECT_LT(cell->transform()->localScale().x, 0.05f) << "while the slot is at scale 0";
        EXPECT_EQ(cell->CurrentCellItem()->spriteRenderer->color(),
                  c.preview ? CellItemView::kBackColor : engine::Color::White());
        EXPECT_EQ(Board(), c.preview ? "0:1-1-2|3-1-0 5: 10:" : "0:1-1-1|3-0-0 5: 10:")
            << "no match before the end";

        // At 3.35 s the slot has grown back and the match rule has run. Had it run at the
        // midpoint, the front layer would have vanished while the slot was still invisible.
        StepSeconds(1.7f);
        EXPECT_EQ(Board(), c.boardAfter);
        StepSeconds(0.5f);  // the match pulse, where there was a match
        EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    }
}

TEST_F(BoardViewTest, ATransformationThatNamesNoRecordOfTheUnitChangesNothing) {
    Build(kTopRow, "0:1-1-2 5:4-0-0");
    GridUnitData* other = Model().Unit(5);
    EventData::UseTransformationBoosterEvent event;
    // A record of unit 5 filed under unit 0, and an equal but separate record of unit 0's slot.
    event.items.emplace_back(0, other->grids[0].gridCells[0], 0, 0);
    // This entry has the right unit, layer, slot and id, but its record is a new object. Matching
    // by content would wrongly start a swap.
    event.items.emplace_back(0, NewCellItem(2), 0, 2);
    EventManager::TriggerEvent(EventName::UseTransformationBooster, &event);
    EventData::GameplayMenuUIData otherKind(true);
    // Sends data of another type under the same event name, so the receiver has to check the type
    // before it reads any items.
    EventManager::TriggerEvent(EventName::UseTransformationBooster, &otherKind);
    Step();
    EXPECT_FALSE(engine::Tweens::IsTweening(Front(0, 2)));
    EXPECT_FALSE(engine::Tweens::IsTweening(Front(5, 0)));
    EXPECT_FALSE(engine::Tweens::IsTweening(Front(0, 0)));
}

}  // namespace
