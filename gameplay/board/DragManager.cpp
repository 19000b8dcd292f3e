/*
 * Carries one drag at a time from press to release. Update starts it with CheckDragObject, moves
 * it with DragObject and ends it with CheckForDrop, which leads to ChangeGridCell or
 * FlyBackDragObject; interruptions go through ResetDragObject. A set draggedObject is what counts
 * as dragging, so each way out clears it, while _flyingBack remembers a refused item after its
 * gesture is over. The item view is placed in its new slot before the board model is asked to move
 * the record, and put back if the board refuses.
 */
#include "gameplay/board/DragManager.h"

#include <limits>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/board/TutorialHooks.h"
#include "gameplay/core/Define.h"

namespace {

void PlayDropSound() {
    if (molvane::SoundManager::IsSingletonAlive()) {
        molvane::SoundManager::I()->PlaySFX(Define::SoundName::SFX_DROP_ITEM);
    }
}

float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Local zero is the origin of the current parent, so the item must already hang under the right
// slot when this is called.
void ResetLocalPlacement(engine::Transform* t) {
    t->SetLocalPosition({0, 0, 0});
    engine::Vector3 euler = t->localEulerAngles();
    euler.y = 0;
    t->SetLocalEulerAngles(euler);
}

}  // namespace

bool DragManager::IsPopupShown() {
    return molvane::UIManager::IsSingletonAlive() && molvane::UIManager::I()->IsPopupShown();
}

bool DragManager::IsPointerOverUIObject() {
    return molvane::UIManager::IsSingletonAlive() && molvane::UIManager::I()->IsPointerOverUIObject();
}

bool DragManager::IsTutorialPlaying() {
    return TutorialHooks::Playing();
}

bool DragManager::IsPlaying() {
    return IsLevelPlaying && IsLevelPlaying();
}

// The reference outlives a flight that ended by itself, so the flight is checked as well.
CellItemView* DragManager::FlyingBackItem() const {
    CellItemView* item = _flyingBack.get();
    return item && item->IsFlyingBack() ? item : nullptr;
}

void DragManager::Update() {
    if (IsPopupShown() || !IsPlaying()) {
        if (isDragging()) ResetDragObject();
        draggedObject.reset();
        LandFlyingItem();
        return;
    }
    if (!isDragging()) {
        if (engine::Input::GetMouseButtonDown(0) && !IsPointerOverUIObject()) {
            CheckDragObject();
            // The button went down and up again within this frame: the gesture ends here.
            if (isDragging() && engine::Input::GetMouseButtonUp(0) && !engine::Input::GetMouseButton(0)) {
                CheckForDrop();
            }
        }
        // An item picked in this frame starts to follow the finger in the next one.
        return;
    }
    // During a tutorial a held item stays where it is while the pointer is over the UI; the
    // release is still handled below.
    const bool mayFollow = !IsTutorialPlaying() || !IsPointerOverUIObject();
    if (mayFollow && engine::Input::GetMouseButton(0)) {
        DragObject();
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) CheckForDrop();
}

void DragManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (isDragging()) ResetDragObject();
    LandFlyingItem();
}

void DragManager::OnApplicationFocus(bool focused) {
    if (focused) return;
    if (isDragging()) ResetDragObject();
    LandFlyingItem();
}

void DragManager::CheckDragObject() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The press position is used, not the current one, so a finger that has already moved on still
    // picks what it pressed.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mouseDownPosition());
    // The buffer holds one entry, so at most one hit is returned, and refilling it wipes the hit
    // of the previous press.
    raycastItemResult.assign(1, engine::RaycastHit2D{});
    const int hits = engine::Physics2D::GetRayIntersectionNonAlloc(
        ray, raycastItemResult, engine::Physics2D::kInfinity, itemLayerMask);
    if (hits == 0 || !raycastItemResult[0]) return;

    // The next gesture begins: an item still flying back lands first.
    LandFlyingItem();
    engine::GameObject* object = raycastItemResult[0].collider->gameObject();
    draggedObject = object;
    CellItemView* item = object->GetComponent<CellItemView>();
    GridCellView* cell = item ? item->CurrentGridCell() : nullptr;
    GridUnitView* unit = cell ? cell->GetGridUnitView() : nullptr;
    const GridUnitManager& registry = *GridUnitManager::I();
    // An object without an item view, slot or shelf ends up here without a unit and is refused as
    // NoSuchUnit, with no shelf to tell.
    const EMoveRefusal refusal =
        unit ? registry.Board().PickRefusal(registry.IndexOf(unit), unit->FrontSlotIndex(cell))
             : EMoveRefusal::NoSuchUnit;
    const bool allowed = unit && refusal == EMoveRefusal::None;
    if (unit && !allowed) unit->OnPressRefused(refusal);
    // A shelf whose front layer has just matched still shows the matched items until it is drawn
    // again; they are no longer on the board and cannot be picked.
    if (allowed && !unit->IsAwaitingDraw()) {
        item->Drag();
    } else {
        draggedObject.reset();
    }
}

void DragManager::DragObject() {
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* object = draggedObject.get();
    if (!camera || !object) return;
    engine::Transform* t = object->transform();
    // ScreenToWorldPoint needs a distance from the camera, so the item's own screen depth is lent
    // to the pointer; the resulting world depth is then replaced by kDragDepth.
    const float depth = camera->WorldToScreenPoint(t->position()).z;
    engine::Vector3 pointer = engine::Input::mousePosition();
    pointer.z = depth;
    const engine::Vector3 world = camera->ScreenToWorldPoint(pointer);
    t->SetPosition({world.x, world.y, kDragDepth});
    // The same test decides the drop in CheckForDrop, so the light and the drop agree for the same
    // pointer position and board.
    SetHighlightedCell(AcceptingDropCell(engine::Input::mousePosition()));
}

void DragManager::CheckForDrop() {
    SetHighlightedCell(nullptr);
    if (IsTutorialPlaying() && IsPointerOverUIObject()) {
        FlyBackDragObject();
        return;
    }
    GridCellView* target = AcceptingDropCell(engine::Input::mousePosition());
    CellItemView* item = draggedObject ? draggedObject->GetComponent<CellItemView>() : nullptr;
    if (target && item) {
        ChangeGridCell(item, target);
    } else {
        FlyBackDragObject();
    }
}

GridCellView* DragManager::AcceptingDropCell(engine::Vector3 screenPoint) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto hits =
        engine::Physics2D::GetRayIntersectionAll(ray, engine::Physics2D::kInfinity, cellLayerMask);

    GridCellView* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& hit : hits) {
        GridCellView* cell = hit.collider->gameObject()->GetComponent<GridCellView>();
        // Picking up does not clear the slot's current item in this class or in Drag, so the held
        // item's own slot counts as taken and is passed over.
        if (!cell || cell->CurrentCellItem()) continue;
        const float distance = SquaredDistance(cell->transform()->position(), ray.origin);
        if (distance < nearestDistance) {
            nearest = cell;
            nearestDistance = distance;
        }
    }
    GridUnitView* unit = nearest ? nearest->GetGridUnitView() : nullptr;
    if (!unit) return nullptr;
    const GridUnitManager& registry = *GridUnitManager::I();
    const EMoveRefusal refusal =
        registry.Board().DropRefusal(registry.IndexOf(unit), unit->FrontSlotIndex(nearest));
    return refusal == EMoveRefusal::None ? nearest : nullptr;
}

void DragManager::ChangeGridCell(CellItemView* cellItem, GridCellView* gridCell) {
    engine::GameObject* object = draggedObject.get();
    // Read before the move, since a refusal needs the old slot to hang the item back under.
    GridCellView* source = cellItem->CurrentGridCell();
    if (object) {
        object->transform()->SetParent(gridCell->transform(), false);
        ResetLocalPlacement(object->transform());
    }
    // Cleared before the board is asked, so code reached from the move finds no drag in progress.
    draggedObject.reset();
    if (!cellItem->ChangeGridCell(gridCell)) {
        // The board refused the move: the item goes back to its slot.
        draggedObject = object;
        // The old parent has to be restored first, because ResetDragObject then zeroes the
        // position relative to it.
        if (object && source) object->transform()->SetParent(source->transform(), false);
        ResetDragObject();
        return;
    }
    cellItem->Drop();
    // Raised last, when the move is made, the item is put down and no drag is held.
    OnDoneDrag.Invoke();
}

void DragManager::ResetDragObject() {
    SetHighlightedCell(nullptr);
    engine::GameObject* object = draggedObject.get();
    if (object) {
        if (CellItemView* item = object->GetComponent<CellItemView>()) {
            item->Drop();
            // Completes the settling that Drop has just started, so the item is at rest within
            // this call.
            item->Land();
        }
        ResetLocalPlacement(object->transform());
    }
    draggedObject.reset();
    PlayDropSound();
}

void DragManager::FlyBackDragObject() {
    SetHighlightedCell(nullptr);
    engine::GameObject* object = draggedObject.get();
    CellItemView* item = object ? object->GetComponent<CellItemView>() : nullptr;
    // Without an item view nothing can fly, so the object is snapped back instead.
    if (!item) {
        ResetDragObject();
        return;
    }
    item->FlyBack();
    _flyingBack = item;
    // The gesture ends while the item is still in the air, so a new press is accepted at once;
    // CheckDragObject lands this item if that press hits something.
    draggedObject.reset();
    PlayDropSound();
}

void DragManager::LandFlyingItem() {
    if (CellItemView* item = _flyingBack.get()) item->Land();
    _flyingBack.reset();
}

void DragManager::SetHighlightedCell(GridCellView* cell) {
    GridCellView* current = _highlighted.get();
    // DragObject calls this each frame, so an unchanged slot is left alone and its light is not
    // switched again.
    if (current == cell) return;
    if (current) current->SetHighlighted(false);
    if (cell) cell->SetHighlighted(true);
    _highlighted = cell;
}

// Looks at child objects, not at the slot's current item, so a held item still counts in its old
// slot, where it stays a child while dragged. A null slot counts as empty.
bool DragManager::IsDropPosEmpty(GridCellView* gridCellView) const {
    if (!gridCellView) return true;
    for (const auto& child : gridCellView->gameObject()->Children()) {
        if (child->GetComponent<CellItemView>()) return false;
    }
    return true;
}
