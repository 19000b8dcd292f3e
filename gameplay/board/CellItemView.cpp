#include "gameplay/board/CellItemView.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/core/Define.h"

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
            cell->SetCurrentCellItem(nullptr);
        }
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }

    const engine::Sprite* sprite = nullptr;
    if (ItemManager::IsSingletonAlive()) {
        const ItemManager& items = *ItemManager::I();
        const auto [hasSkin, skinId] = items.IsItemAlreadyUseSkin(std::to_string(itemId));
        sprite =
            hasSkin ? items.LoadItemSkinSprite(skinId, isUnknown) : items.LoadItemSprite(itemId, isUnknown);
    }

    if (_boxCollider) _boxCollider->SetEnabled(!isBackObject);
    const int order = isBackObject ? kBackSortingOrder : kFrontSortingOrder;
    if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
        spriteRenderer->SetColor(isBackObject ? kBackColor : engine::Color::White());
        spriteRenderer->SetSortingOrder(order);
    }
    if (spriteRendererShadow) {
        spriteRendererShadow->SetSprite(sprite);
        spriteRendererShadow->SetSortingOrder(order - 1);
    }
    SetSortingLayer(DEFAULT_SORTING_LAYER);
}

bool CellItemView::ChangeGridCell(GridCellView* newGridCell) {
    if (!newGridCell || !CurrentGridCell()) return false;
    return GridUnitManager::I()->MoveItem(this, newGridCell).Moved();
}

void CellItemView::Drag() {
    SetSortingLayer(DRAGGING_SORTING_LAYER);
    PlaySound(Define::SoundName::SFX_PICK_ITEM);
}

void CellItemView::Drop() {
    SetSortingLayer(DEFAULT_SORTING_LAYER);
    PlaySound(Define::SoundName::SFX_DROP_ITEM);
}

void CellItemView::ShowOutline(bool show) {
    if (outlineable) outlineable->SetOutline(show);
}

void CellItemView::SetSortingLayer(const char* layer) {
    if (spriteRenderer) spriteRenderer->SetSortingLayerName(layer);
    if (spriteRendererShadow) spriteRendererShadow->SetSortingLayerName(layer);
}
