/*
 * Draws one item and animates it as it is picked up, put down or sent back. SetDataView chooses
 * picture, tint, order and collider state; Drag, Drop and FlyBack deal with layer, sound and
 * flight and leave the growing and settling to LiftTo, whose tween feeds ApplyLift. Flight and
 * lift run under separate tween keys, so either can be stopped without the other. Moves on the
 * board are passed on to GridUnitManager.
 */
#include "gameplay/board/CellItemView.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"

namespace {

void PlaySound(const char* id) {
    if (molvane::SoundManager::IsSingletonAlive()) molvane::SoundManager::I()->PlaySFX(id);
}

}  // namespace

void CellItemView::SetCurrentGridCell(GridCellView* cell) {
    _currentGridCell = cell;
}

void CellItemView::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider2D>();
}

void CellItemView::SetDataView(int itemId, bool isBackObject, bool isUnknown) {
    _itemId = itemId;
    if (itemId == 0) {
        // An empty slot shows nothing.
        if (GridCellView* cell = CurrentGridCell(); cell && cell->CurrentCellItem() == this) {
            // Cleared only while the slot still points at this view, so a view that has since
            // replaced it is kept.
            cell->SetCurrentCellItem(nullptr);
        }
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }

    // The skin's picture is tried first, then the item's own; without a live ItemManager this
    // stays null and the renderers are given null.
    const engine::Sprite* sprite = nullptr;
    if (ItemManager::IsSingletonAlive()) {
        const ItemManager& items = *ItemManager::I();
        const auto [hasSkin, skinId] = items.IsItemAlreadyUseSkin(std::to_string(itemId));
        if (hasSkin) sprite = items.LoadItemSkinSprite(skinId, isUnknown);
        // A skin without a picture leaves the item its own.
        if (!sprite) sprite = items.LoadItemSprite(itemId, isUnknown);
    }

    // A preview item loses its collider, so the pick ray of DragManager cannot hit it.
    if (_boxCollider) _boxCollider->SetEnabled(!isBackObject);
    const int order = isBackObject ? kBackSortingOrder : kFrontSortingOrder;
    if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
        spriteRenderer->SetColor(isBackObject ? kBackColor : engine::Color::White());
        spriteRenderer->SetSortingOrder(order);
    }
    if (spriteRendererShadow) {
        spriteRendererShadow->SetSprite(sprite);
        // One below its own item: 199 in front and 179 behind, so a front shadow still falls over
        // a preview item at 180.
        spriteRendererShadow->SetSortingOrder(order - 1);
    }
    SetSortingLayer(DEFAULT_SORTING_LAYER);
}

bool CellItemView::ChangeGridCell(GridCellView* newGridCell) {
    if (!newGridCell || !CurrentGridCell()) return false;
    return GridUnitManager::I()->MoveItem(this, newGridCell).Moved();
}

void CellItemView::Drag() {
    // Completing an old flight runs its callback, which puts the item on the default layer, so
    // this has to come before the dragging layer is set.
    engine::Tweens::Kill(FlightTarget(), true);
    SetSortingLayer(DRAGGING_SORTING_LAYER);
    PlaySound(Define::SoundName::SFX_PICK_ITEM);
    LiftTo(1);
}

void CellItemView::Drop() {
    engine::Tweens::Kill(FlightTarget());
    SetSortingLayer(DEFAULT_SORTING_LAYER);
    PlaySound(Define::SoundName::SFX_DROP_ITEM);
    LiftTo(0);
}

void CellItemView::FlyBack() {
    PlaySound(Define::SoundName::SFX_DROP_ITEM);
    LiftTo(0);
    engine::Transform* t = transform();
    engine::Vector3 euler = t->localEulerAngles();
    euler.y = 0;
    t->SetLocalEulerAngles(euler);
    engine::Tweens::Kill(FlightTarget());
    // The tween's accessors use the plain transform pointer, so the link has to end the tween once
    // the view is gone.
    engine::Ref<CellItemView> self(this);
    engine::Tweens::To<engine::Vector3>([t] { return t->localPosition(); },
                                        [t](engine::Vector3 v) { t->SetLocalPosition(v); }, engine::Vector3{},
                                        kFlyBackSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetUpdate(true)
        .SetTarget(FlightTarget())
        .SetLink([self] { return static_cast<bool>(self); })
        .OnComplete([self] {
            if (self) self->SetSortingLayer(DEFAULT_SORTING_LAYER);
        });
}

void CellItemView::Land() {
    // Completed, not just stopped: the flight ends at the slot's origin with its layer callback
    // run, and the lift ends at its target.
    engine::Tweens::Kill(FlightTarget(), true);
    engine::Tweens::Kill(LiftTarget(), true);
}

bool CellItemView::IsFlyingBack() const {
    return engine::Tweens::IsTweening(FlightTarget());
}

void CellItemView::LiftTo(float target) {
    // A running lift stops at its present value and the new one starts from there, so a quick pick
    // and release does not jump.
    engine::Tweens::Kill(LiftTarget());
    // Read once, before the first lift changes the shadow; a later reading could catch it half
    // lifted.
    if (spriteRendererShadow && !_shadowRestKnown) {
        _shadowRestKnown = true;
        _shadowRestOffset = spriteRendererShadow->transform()->localPosition();
        _shadowRestColor = spriteRendererShadow->color();
    }
    if (_lift == target) return;
    engine::Ref<CellItemView> self(this);
    engine::Tweens::Float(_lift, target, kLiftSeconds,
                          [self](float lift) {
                              if (self) self->ApplyLift(lift);
                          })
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(LiftTarget())
        .SetLink([self] { return static_cast<bool>(self); });
}

void CellItemView::ApplyLift(float lift) {
    _lift = lift;
    // Weighted so that rest (0) and lifted (1) are met exactly.
    const float rest = 1 - lift;
    // Half lifted, the scale is 0.5 + 1.18 * 0.5 = 1.09.
    const float scale = rest + kLiftScale * lift;
    transform()->SetLocalScale({scale, scale, 1});
    if (!spriteRendererShadow || !_shadowRestKnown) return;
    spriteRendererShadow->transform()->SetLocalPosition(_shadowRestOffset * rest +
                                                        kLiftedShadowOffset * lift);
    engine::Color color = _shadowRestColor;
    color.a = _shadowRestColor.a * rest + kLiftedShadowAlpha * lift;
    spriteRendererShadow->SetColor(color);
}

void CellItemView::ShowOutline(bool show) {
    if (outlineable) outlineable->SetOutline(show);
}

void CellItemView::SetSortingLayer(const char* layer) {
    if (spriteRenderer) spriteRenderer->SetSortingLayerName(layer);
    if (spriteRendererShadow) spriteRendererShadow->SetSortingLayerName(layer);
}
