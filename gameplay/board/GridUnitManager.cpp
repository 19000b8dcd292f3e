/*
 * Links the board model's units to the shelf views on screen and carries changes between them. A
 * drop enters through MoveItem, which runs the model's move with temporary callbacks that update
 * the source and target views while it happens. Matches come back through OnMatch, and the booster
 * methods change the model first and the views after. Lookups scan GridUnitDataMaps, so a view has
 * to be registered before it can be moved on, settled or matched.
 */
#include "gameplay/board/GridUnitManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitLimited.h"
#include "gameplay/board/GridUnitLocked.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"

GridUnitManager::GridUnitManager() {
    _board.SetMatchListener([this](const MatchRecord& match) { OnMatch(match); });
    _board.SetStateListener(&GridUnitManager::ReportEnd);
}

void GridUnitManager::LoadBoard(LevelData level) {
    // The registry holds raw pointers to units of the board being replaced, so it is emptied
    // before the new level is loaded.
    Clear();
    _board.Load(std::move(level));
}

void GridUnitManager::Clear() {
    GridUnitDataMaps.clear();
    CurrentGridUnitViews.clear();
    GridAnimationPos.clear();
}

void GridUnitManager::Register(GridUnitData* unit, GridUnitView* view) {
    GridUnitDataMaps.emplace_back(unit, engine::Ref<GridUnitView>(view));
    CurrentGridUnitViews.emplace_back(view);
}

GridUnitData* GridUnitManager::FindUnit(const GridUnitView* view) const {
    if (!view) return nullptr;
    for (const auto& [unit, unitView] : GridUnitDataMaps) {
        if (unitView.get() == view) return unit;
    }
    return nullptr;
}

int GridUnitManager::IndexOf(const GridUnitView* view) const {
    return _board.IndexOf(FindUnit(view));
}

MoveResult GridUnitManager::MoveItem(CellItemView* item, GridCellView* target) {
    // A null item or target ends as unit and slot -1. The callbacks below use source and target
    // without a check, so they rely on Move not calling them for such indexes.
    GridCellView* source = item ? item->CurrentGridCell() : nullptr;
    GridUnitView* sourceView = source ? source->GetGridUnitView() : nullptr;
    GridUnitView* targetView = target ? target->GetGridUnitView() : nullptr;
    const int fromUnit = IndexOf(sourceView);
    const int toUnit = IndexOf(targetView);
    const int fromSlot = sourceView ? sourceView->FrontSlotIndex(source) : -1;
    const int toSlot = targetView ? targetView->FrontSlotIndex(target) : -1;

    BoardModel::Listener& listener = _board.GetListener();
    listener.onItemTaken = [&](int unit, int, EFrontUpdate update) {
        // The slot lets go of its item first, because FollowEmptySlots gives records only to slots
        // without one.
        source->SetCurrentCellItem(nullptr);
        // The slot mirrors the model's new empty record (a layer that came forward is drawn whole).
        source->SetData(NewCellItem());
        if (update != EFrontUpdate::NextLayer) FollowEmptySlots(sourceView, unit);
        // For a move within one shelf the item has not left it, so the shelf hears only of the
        // arrival, in onItemPlaced.
        if (sourceView == targetView) return;
        // Hands the model's result to UpdateGridData, which would otherwise have the model settle
        // the same front layer a second time. The reset after the call keeps an unused result from
        // reaching a later one.
        _settledFront.emplace(unit, update);
        sourceView->OnGridItemMovedOut();
        _settledFront.reset();
    };
    listener.onItemPlaced = [&](int unit, int slot) {
        // Item and slot point at each other, and both links and the record must be in place before
        // OnGridItemMovedIn lets the view react.
        item->SetCurrentGridCell(target);
        target->SetCurrentCellItem(item);
        target->SetData(_board.FrontRecord(unit, slot));
        FollowEmptySlots(targetView, unit);
        _settledFront.emplace(unit, EFrontUpdate::Kept);
        targetView->OnGridItemMovedIn();
        _settledFront.reset();
    };
    MoveResult result = _board.Move(fromUnit, fromSlot, toUnit, toSlot);
    // The callbacks capture locals of this call by reference, so they must not stay in the
    // listener after it returns.
    listener.onItemTaken = nullptr;
    listener.onItemPlaced = nullptr;
    // The completed drop turned the rollers.
    if (result.Moved()) SyncKindViews();
    return result;
}

void GridUnitManager::FollowEmptySlots(GridUnitView* view, int unit) const {
    // A view that still shows a matched layer is drawn whole soon.
    if (view->IsAwaitingDraw()) return;
    for (int i = 0; i < static_cast<int>(view->gridCells.size()); ++i) {
        GridCellView* cell = view->gridCells[i];
        // Occupied slots are passed over: they keep the record they were given along with their
        // item.
        if (cell && !cell->CurrentCellItem()) cell->SetData(_board.FrontRecord(unit, i));
    }
}

void GridUnitManager::UpdateGridData(GridUnitView* gridUnit) {
    const int index = IndexOf(gridUnit);
    if (index < 0) {
        engine::Log::Error("Can't update data");
        return;
    }
    EFrontUpdate update;
    // The stored result counts for its own unit only and is used up at the first call; any further
    // call asks the model.
    if (_settledFront && _settledFront->first == index) {
        update = _settledFront->second;
        _settledFront.reset();
    } else {
        update = _board.UpdateGridData(index);
    }
    if (update == EFrontUpdate::NextLayer) gridUnit->Refresh();
}

void GridUnitManager::CheckMatchThree(GridUnitView* view) {
    _board.CheckMatchThree(IndexOf(view));
}

void GridUnitManager::OnMatch(const MatchRecord& match) {
    // The matched item counts towards its collection (kept for the level until it is won).
    if (auto* collection = Port<ICollectionItemSetsManager>())
        collection->AddCollectionProgressToLevelProgress(std::to_string(match.itemId), 1);
    GridUnitView* view = GetGridUnitView(match.unitIndex);
    // Without a view the collection progress above still counts, but no effect plays, no event is
    // raised and no view is synced.
    if (!view) return;
    view->HandleMatch(match);
    if (match.lastLayer) view->PlayEmptiedFX();
    OnGridUnitMatch.Invoke(view);
    // The match took a turn off every lock.
    SyncKindViews();
}

void GridUnitManager::SyncKindViews() {
    for (const auto& ref : CurrentGridUnitViews) {
        if (GridUnitView* view = ref.get()) view->SyncState();
    }
}

void GridUnitManager::OnUseBooster(BoosterType type) {
    _board.OnUseBooster(type);
    SyncKindViews();
}

ChangeItemResponse GridUnitManager::RemoveItemSets(int setCount, engine::SystemRandom& random) {
    ChangeItemResponse response = _board.RemoveItemSets(setCount, random);
    GridAnimationPos.clear();
    std::vector<GridUnitView*> drawn;
    for (const ChangeItemItemData& entry : response.items) {
        const GridUnitData* unit = _board.Unit(entry.unitIndex);
        GridUnitView* view = GetGridUnitView(unit);
        // A shelf that loses several items is listed once: entries on units 2, 5, 2 list the views
        // of 2 and 5.
        if (view && std::find(drawn.begin(), drawn.end(), view) == drawn.end()) {
            drawn.push_back(view);
            GridAnimationPos.emplace_back(view);
        }
        // GetCellView knows only layers 0 and 1, so an item removed from a deeper layer has no
        // slot to play the effect and its shelf is redrawn instead.
        if (GridCellView* cell = GetCellView(unit, entry.gridIndex, entry.cellIndex)) {
            cell->PlayDisappearFX();
        } else if (view) {
            view->Refresh();
        }
    }
    SyncKindViews();
    return response;
}

ChangeItemResponse GridUnitManager::TransformItemSets(int setCount, engine::SystemRandom& random) {
    ChangeItemResponse response = _board.TransformItemSets(setCount, random);
    GridAnimationPos.clear();
    for (const ChangeItemItemData& entry : response.items) {
        GridUnitView* view = GetGridUnitView(entry.unitIndex);
        bool listed = false;
        for (const auto& ref : GridAnimationPos) listed |= ref.get() == view;
        if (view && !listed) GridAnimationPos.emplace_back(view);
    }
    return response;
}

void GridUnitManager::RepositionAllItems(engine::SystemRandom& random) {
    _board.RepositionAllItems(random);
    std::vector<GridUnitView*> standing;
    for (const auto& ref : CurrentGridUnitViews) {
        GridUnitView* view = ref.get();
        // The views are gathered first, so the two passes below do not walk the registry itself
        // while drawing and matching run. None positions have nothing to deal to and are left out.
        if (view && view->Data() && view->Data()->gridType != EGridType::None) standing.push_back(view);
    }
    for (GridUnitView* view : standing) view->SpawnItem();
    // A separate pass, so that a match found on the first shelf is reported when all the others
    // already show their new items.
    for (GridUnitView* view : standing) CheckMatchThree(view);
}

void GridUnitManager::ShowNextSetGridLimited() {
    for (int unit : _board.ShowNextSetGridLimited()) {
        if (auto* view = dynamic_cast<GridUnitLimited*>(GetGridUnitView(unit))) view->ActiveRevealBooster();
    }
}

void GridUnitManager::UnlockRandomLockedGrid(engine::SystemRandom& random) {
    const int unit = _board.UnlockRandomLockedGrid(random);
    // The cast gives null for a missing view or another kind of shelf, and then no sparkle plays.
    if (auto* view = dynamic_cast<GridUnitLocked*>(GetGridUnitView(unit))) view->UnlockByKeyBooster();
}

void GridUnitManager::TransformRandomNoneGrid(engine::SystemRandom& random) {
    const int unit = _board.TransformRandomNoneGrid(random);
    GridUnitData* data = _board.Unit(unit);
    GridUnitView* old = GetGridUnitView(data);
    // The unit object stays and only its view is exchanged, so both the unit and its old view are
    // needed.
    if (!data || !old) return;
    // The new shelf is built, and dressed, by the shelf skins when they are there.
    auto* shelves = Port<IShelfManager>();
    const engine::Vector3 position = old->transform()->position();
    engine::Transform* parent = old->transform()->parent();
    GridUnitView* view = shelves ? shelves->InstantiateShelf(EGridType::Normal, position, parent)
                                 : BoardLayout::InstantiateShelf(EGridType::Normal, position, parent);
    if (!view) return;
    // The refs are swapped in place, which keeps board order. This comes before SetDataView so
    // that lookups by unit or by view already find the new shelf while it sets itself up.
    for (auto& [entry, ref] : GridUnitDataMaps) {
        if (entry == data) ref = engine::Ref<GridUnitView>(view);
    }
    for (auto& ref : CurrentGridUnitViews) {
        if (ref.get() == old) ref = engine::Ref<GridUnitView>(view);
    }
    GridAnimationPos.clear();
    GridAnimationPos.emplace_back(view);
    view->SetDataView(unit, data);
    if (shelves)
        shelves->SetShelvesSprite();
    else
        view->SetSpriteRenderer(view->sprite ? view->sprite->sprite() : nullptr);
    view->ActiveSmokeVFX(nullptr);
    // Switched off first, so the old shelf stops showing even if its destruction takes effect
    // later.
    old->gameObject()->SetActive(false);
    engine::Destroy(old->gameObject());
}

void GridUnitManager::ReportEnd(EBoardState state) {
    OnLevelEnded.Invoke(state);
}

GridUnitView* GridUnitManager::GetGridUnitView(const GridUnitData* gridUnitData) const {
    if (!gridUnitData) return nullptr;
    for (const auto& [unit, view] : GridUnitDataMaps) {
        if (unit == gridUnitData) return view.get();
    }
    return nullptr;
}

GridUnitView* GridUnitManager::GetGridUnitView(int unitIndex) const {
    return GetGridUnitView(_board.Unit(unitIndex));
}

// A null result covers an unregistered unit, a layer below the preview and an index outside the
// row; callers must check for it.
GridCellView* GridUnitManager::GetCellView(const GridUnitData* unitData, int gridIndex, int cellIndex) const {
    GridUnitView* view = GetGridUnitView(unitData);
    if (!view || cellIndex < 0) return nullptr;
    const std::vector<GridCellView*>* cells = nullptr;
    if (gridIndex == 0) {
        cells = &view->gridCells;
    } else if (gridIndex == 1) {
        cells = &view->nextGridCells;
    } else {
        return nullptr;
    }
    if (cellIndex >= static_cast<int>(cells->size())) return nullptr;
    return (*cells)[cellIndex];
}

std::vector<GridUnitView*> GridUnitManager::GetGridViewType(EGridType gridType) const {
    std::vector<GridUnitView*> views;
    for (const auto& ref : CurrentGridUnitViews) {
        GridUnitView* view = ref.get();
        if (view && view->Data() && view->Data()->gridType == gridType) views.push_back(view);
    }
    return views;
}

std::vector<GridUnitView*> GridUnitManager::GetNoneGridRemains() const {
    return GetGridViewType(EGridType::None);
}

std::vector<GridUnitView*> GridUnitManager::GetLockedGridRemains() const {
    std::vector<GridUnitView*> views;
    for (GridUnitView* view : GetGridViewType(EGridType::Locked)) {
        const GridUnitState* state = _board.UnitState(IndexOf(view));
        // The kind alone does not tell whether a shelf is still shut, so the turns in the model's
        // state decide: a Locked unit at 0 turns is left out.
        if (state && state->lockedTurnLeft > 0) views.push_back(view);
    }
    return views;
}
