/*
 * Draws one slot of a shelf: it creates and destroys the item view for the slot's record and runs
 * the slot's scale animations. SetDataView stores the record, and SpawnItem clears the old view
 * before it builds the new one. The animations all drive the slot's own transform and carry the
 * slot as their tween target, so starting one first stops the one before it and sets the scale
 * back to 1. Their callbacks hold a Ref and test it, since the slot can be destroyed while a tween
 * is still running.
 */
#include "gameplay/board/GridCellView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweens.h"
#include "gameplay/board/BoardEffectHooks.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridUnitView.h"

namespace {

constexpr engine::Vector3 kOne{1, 1, 1};

// Gives OnUseTransformationBooster, which is not a coroutine itself, a task to return when there
// is nothing to play.
engine::Task<void> Completed() {
    co_return;
}

// The tween works on the bare transform pointer, so each caller ties the tween, or the sequence
// around it, to the slot with SetLink.
engine::TweenHandle ScaleTo(GridCellView* cell, float scale, float duration) {
    engine::Transform* t = cell->transform();
    return engine::Tweens::To<engine::Vector3>([t] { return t->localScale(); },
                                               [t](engine::Vector3 v) { t->SetLocalScale(v); },
                                               engine::Vector3{scale, scale, scale}, duration)
        .SetEase(engine::Ease::InOutCubic);
}

}  // namespace

void GridCellView::SetCurrentCellItem(CellItemView* item) {
    _currentCellItem = item;
}

void GridCellView::SetGridUnitView(GridUnitView* view) {
    _gridUnitView = view;
}

void GridCellView::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider2D>();
}

void GridCellView::OnDestroy() {
    KillAnimations();
}

void GridCellView::SetDataView(int index, CellItemRef data, bool isBackObject) {
    _data = std::move(data);
    _index = index;
    // A null record spawns nothing and leaves an earlier item view in place, because the clearing
    // happens inside SpawnItem.
    if (_data) SpawnItem(isBackObject);
}

void GridCellView::SpawnItem(bool isBackObject) {
    RefreshGridCell();
    if (!_data) return;
    engine::GameObject* object = engine::Resources::Instantiate(cellItemView, transform());
    CellItemView* item = object ? object->GetComponent<CellItemView>() : nullptr;
    if (item) {
        item->SetCurrentGridCell(this);
        SetCurrentCellItem(item);
        item->SetDataView(_data->ItemId, isBackObject, _data->isUnknown);
    } else if (object) {
        // A template without a CellItemView would otherwise stay under the slot with nothing
        // pointing at it.
        engine::Destroy(object);
    }
    // A vanish or swap may have left the slot shrunk.
    transform()->SetLocalScale(kOne);
}

void GridCellView::RefreshGridCell() {
    if (CellItemView* item = CurrentCellItem()) {
        // Hidden at once so that it neither draws nor takes picks until it is gone.
        item->gameObject()->SetActive(false);
        engine::Destroy(item->gameObject());
    }
    // Dropped now rather than when the object is really gone, so CurrentCellItem and GetCellData
    // see an empty slot at once.
    SetCurrentCellItem(nullptr);
}

CellItemRef GridCellView::GetCellData() const {
    // RefreshGridCell removes the view but keeps _data, so the record alone does not prove that
    // the slot shows an item.
    if (CurrentCellItem() && _data) return _data;
    return NewCellItem();
}

void GridCellView::PlayMatchThreeFX() {
    if (_skeAniMatchThree) {
        _skeAniMatchThree->gameObject()->SetActive(true);
        _skeAniMatchThree->SetAnimation(0, MATCH_THREE_EFFECT_NAME, false);
    }
    if (BoardEffectHooks::PlayMatch) BoardEffectHooks::PlayMatch(transform()->position());
    PlayScaleAnimation();
}

void GridCellView::SetHighlighted(bool on) {
    if (highlight) highlight->gameObject()->SetActive(on);
}

bool GridCellView::IsHighlighted() const {
    return highlight && highlight->gameObject()->activeSelf();
}

void GridCellView::KillAnimations() {
    // Finds tweens by their target, so an animation added here must call SetTarget(this) to be
    // stopped.
    engine::Tweens::Kill(this);
}

void GridCellView::PlayScaleAnimation() {
    KillAnimations();
    // A killed animation leaves the scale wherever it was, so each one starts again from 1.
    transform()->SetLocalScale(kOne);
    engine::Ref<GridCellView> self(this);
    engine::Tweens::Sequence()
        .Append(ScaleTo(this, 1.2f, 0.2f))
        .Append(ScaleTo(this, 1.0f, 0.2f))
        .SetTarget(this)
        .SetLink([self] { return static_cast<bool>(self); });
}

void GridCellView::PlayDisappearFX() {
    KillAnimations();
    transform()->SetLocalScale(kOne);
    engine::Ref<GridCellView> self(this);
    engine::Tweens::Sequence()
        .Append(ScaleTo(this, 1.2f, 0.4f))
        .Append(ScaleTo(this, 0.0f, 1.2f))
        .SetTarget(this)
        .SetLink([self] { return static_cast<bool>(self); })
        .OnComplete([self] {
            // Runs after 1.6 s, by which time the slot or its shelf may be gone; both are tested.
            if (!self) return;
            if (GridUnitView* unit = self->GetGridUnitView()) unit->Refresh();
        });
}

engine::Task<void> GridCellView::ChangeItem(bool isBack) {
    KillAnimations();
    transform()->SetLocalScale(kOne);
    engine::Ref<GridCellView> self(this);
    engine::TweenHandle shrink = ScaleTo(this, 0.0f, 1.6f)
                                     .SetTarget(this)
                                     .SetLink([self] { return static_cast<bool>(self); })
                                     .OnComplete([self, isBack] {
                                         if (!self) return;
                                         self->SpawnItem(isBack);
                                         // SpawnItem has just set the scale to 1; without this the
                                         // new item would flash at full size before it grows.
                                         self->transform()->SetLocalScale({0, 0, 0});
                                     });
    co_await engine::WaitForTween(shrink);
    // The slot may have been destroyed during the wait, so self is tested before any member is
    // used. A shrink that was stopped never spawned the new item, and growing then would fight the
    // animation that stopped it.
    if (!self || !shrink.IsComplete()) co_return;
    engine::TweenHandle grow =
        ScaleTo(this, 1.0f, 1.6f).SetTarget(this).SetLink([self] { return static_cast<bool>(self); });
    co_await engine::WaitForTween(grow);
}

engine::Task<void> GridCellView::OnUseTransformationBooster(const BaseEventData* data, bool isBack) {
    const auto* event = dynamic_cast<const EventData::UseTransformationBoosterEvent*>(data);
    // The test of _data matters: without it, a slot with no record would match an entry whose cell
    // is null.
    if (event && _data) {
        for (const ChangeItemItemData& entry : event->items) {
            if (entry.cell == _data) return ChangeItem(isBack);
        }
    }
    return Completed();
}

engine::Vector3 GridCellView::GetGridScreenPosition() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    return camera->WorldToScreenPoint(transform()->position());
}
