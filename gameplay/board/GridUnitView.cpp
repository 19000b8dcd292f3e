/*
 * Shows one board position and relays between its slot views and the board model reached through
 * GridUnitManager. Moves in and out are reported to the manager, and a move in is then checked for
 * a match. A match plays its effects at once and leaves the old items visible until a delayed
 * SpawnItem redraws the slots from _data. Questions about picking, dropping and the disabled flag
 * go to the board by BoardIndex, looked up on each call, and not by the stored _index.
 */
#include "gameplay/board/GridUnitView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"
#include "gameplay/board/BoardEffectHooks.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/EventManager.h"

void GridUnitView::Awake() {
    _transformationToken =
        EventManager::StartListening(EventName::UseTransformationBooster,
                                     [this](BaseEventData* data) { OnUseTransformationBooster(data); });
}

void GridUnitView::OnDestroy() {
    EventManager::StopListening(EventName::UseTransformationBooster, _transformationToken);
}

void GridUnitView::SetDataView(int index, GridUnitData* data) {
    _data = data;
    _index = index;
    // The flag lives on the board, so taking new data also enables the unit there; a derived view
    // that reads IsDisabled must do so after this call.
    SetIsDisabled(false);
    const bool standing = _data && _data->gridType != EGridType::None;
    // An empty position shows no shelf at all.
    if (sprite) sprite->gameObject()->SetActive(standing);
    if (standing) SpawnItem();
}

void GridUnitView::Refresh() {
    // Drawing comes first because SpawnItem clears _awaitingDraw; run after the check, it would
    // cancel the waiting state of a match just found.
    SpawnItem();
    GridUnitManager::I()->CheckMatchThree(this);
}

void GridUnitView::OnGridItemMovedOut() {
    GridUnitManager::I()->UpdateGridData(this);
}

void GridUnitView::OnGridItemMovedIn() {
    // The write goes first so that the match check sees the item that was just dropped.
    GridUnitManager::I()->UpdateGridData(this);
    GridUnitManager::I()->CheckMatchThree(this);
}

void GridUnitView::HandleMatchThree() {
    PlayAnimationMatchThree();
}

void GridUnitView::HandleMatch(const MatchRecord& match) {
    (void)match;
    // The call is virtual, so a kind that overrides only HandleMatchThree still gets its own
    // effect here.
    HandleMatchThree();
}

bool GridUnitView::IsDraggable() const {
    return GridUnitManager::I()->Board().KindPickRefusal(BoardIndex()) == EMoveRefusal::None;
}

bool GridUnitView::IsDroppable() const {
    return GridUnitManager::I()->Board().KindDropRefusal(BoardIndex()) == EMoveRefusal::None;
}

bool GridUnitView::IsDisabled() const {
    return GridUnitManager::I()->Board().IsDisabled(BoardIndex());
}

void GridUnitView::SetIsDisabled(bool value) {
    GridUnitManager::I()->Board().SetDisabled(BoardIndex(), value);
}

int GridUnitView::BoardIndex() const {
    return GridUnitManager::I()->IndexOf(this);
}

const GridUnitState* GridUnitView::State() const {
    return GridUnitManager::I()->Board().UnitState(BoardIndex());
}

int GridUnitView::FrontSlotIndex(const GridCellView* cell) const {
    for (int i = 0; i < static_cast<int>(gridCells.size()); ++i) {
        // The test on cell keeps a null argument from matching a slot pointer that is not set.
        if (cell && gridCells[i] == cell) return i;
    }
    return -1;
}

void GridUnitView::SpawnItem() {
    if (!_data) return;
    const GridCellData* front = _data->GetGridCellAtIndex(0);
    const GridCellData* next = _data->GetGridCellAtIndex(1);
    if (front) {
        for (int i = 0; i < GridCellData::kSlotCount && i < static_cast<int>(gridCells.size()); ++i) {
            if (gridCells[i]) gridCells[i]->SetDataView(i, front->gridCells[i], false);
        }
    }
    // When there is no layer behind, the preview slots are not rewritten; hiding their holder is
    // what takes them off the screen.
    if (nextSetsHolder) nextSetsHolder->SetActive(next != nullptr && ShowsNextSet());
    if (next) {
        for (int i = 0; i < GridCellData::kSlotCount && i < static_cast<int>(nextGridCells.size()); ++i) {
            if (nextGridCells[i]) nextGridCells[i]->SetDataView(i, next->gridCells[i], true);
        }
    }
    // The front slots show the model again.
    _awaitingDraw = false;
}

GridCellData GridUnitView::CurrentGridCellData() const {
    GridCellData layer;
    for (int i = 0; i < GridCellData::kSlotCount && i < static_cast<int>(gridCells.size()); ++i) {
        // A slot that is not set leaves its entry in the new layer at the default.
        if (gridCells[i]) layer.gridCells[i] = gridCells[i]->GetCellData();
    }
    return layer;
}

void GridUnitView::PlayAnimationMatchThree() {
    for (GridCellView* cell : gridCells) {
        if (cell) cell->PlayMatchThreeFX();
    }
    // The flag covers the 0.2 s in which the slots show items that have left the board. SpawnItem
    // reads _data only when the delay ends, so the matched layer must be out of the model by then
    // or it would be drawn again.
    _awaitingDraw = true;
    molvane::MonoBehaviorExtension::InvokeDelay(this, MATCH_REDRAW_DELAY, [this] { SpawnItem(); });
}

void GridUnitView::ActiveSmokeVFX(std::function<void()> callback) {
    if (_smokeVFX) _smokeVFX->SetActive(true);
    if (BoardEffectHooks::PlaySmoke)
        BoardEffectHooks::PlaySmoke(_smokeVFX ? _smokeVFX->transform()->position() : transform()->position());
    // The callback is copied into the delayed step and runs even when no smoke object is set.
    // Coming from PlayEmptiedFX, the smoke is hidden 0.2 + 0.5 = 0.7 s after that call.
    molvane::MonoBehaviorExtension::InvokeDelay(this, SMOKE_PARTICLE_TIME, [this, callback] {
        if (_smokeVFX) _smokeVFX->SetActive(false);
        if (callback) callback();
    });
}

void GridUnitView::PlayEmptiedFX() {
    // The smoke comes as the matched items go, after their flash.
    molvane::MonoBehaviorExtension::InvokeDelay(this, MATCH_REDRAW_DELAY,
                                                [this] { ActiveSmokeVFX(nullptr); });
}

void GridUnitView::SetSpriteRenderer(const engine::Sprite* targetSprite) {
    if (!sprite) return;
    // The cast applies before the product, so y 2.7 gives 20 and not 27; shelves with the same
    // integer part share one order.
    sprite->SetSortingOrder(static_cast<int>(transform()->position().y) * 10);
    sprite->SetSprite(targetSprite);
}

void GridUnitView::SetActiveNextSet(bool isActive) {
    if (nextSetsHolder) nextSetsHolder->SetActive(isActive);
}

engine::Vector3 GridUnitView::GetGridScreenPosition() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return camera->WorldToScreenPoint(transform()->position());
}

void GridUnitView::OnUseTransformationBooster(const BaseEventData* data) {
    const auto* event = dynamic_cast<const EventData::UseTransformationBoosterEvent*>(data);
    const int index = BoardIndex();
    // An unregistered view has index -1 and leaves here, before that value could be compared with
    // an entry's unitIndex.
    if (!event || !_data || index < 0) return;
    std::vector<engine::Task<void>> swaps;
    for (const ChangeItemItemData& entry : event->items) {
        if (entry.unitIndex != index) continue;
        GridCellView* found = nullptr;
        bool isBack = false;
        for (GridCellView* cell : gridCells) {
            if (cell && cell->Data() == entry.cell) found = cell;
        }
        // The preview slots are searched only when no front slot holds the record, and isBack
        // tells the slot which group it was found in.
        if (!found) {
            for (GridCellView* cell : nextGridCells) {
                if (cell && cell->Data() == entry.cell) found = cell;
            }
            isBack = found != nullptr;
        }
        if (found) swaps.push_back(found->OnUseTransformationBooster(data, isBack));
    }
    if (swaps.empty()) return;
    StartCoroutine(CRTransformation(std::move(swaps)));
}

engine::Task<void> GridUnitView::CRTransformation(std::vector<engine::Task<void>> swaps) {
    // One refresh after all swaps avoids redrawing slots whose swap is still running.
    co_await engine::WhenAll(std::move(swaps));
    // The routine ends with the view, so a view that is gone skips this.
    Refresh();
}
