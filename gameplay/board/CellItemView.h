#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "gameplay/core/HintTargets.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class GridCellView;

// One item on the board, living inside a slot view. A front item can be picked up (its collider on
// the item layer is on) and is drawn in full colour; a preview item cannot and is tinted grey.
class CellItemView : public engine::Component, public IOutlinable, public IShakeTransform {
public:
    static constexpr const char* DEFAULT_SORTING_LAYER = "Default";
    static constexpr const char* DRAGGING_SORTING_LAYER = "DraggingItem";
    // The tint of a preview item: 120/255 per channel.
    static constexpr engine::Color kBackColor{0.47058824f, 0.47058824f, 0.47058824f, 1};
    // Sorting orders within "Default": front items above preview items, both above every shelf.
    static constexpr int kFrontSortingOrder = 200;
    static constexpr int kBackSortingOrder = 180;

    // Set by the template.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* spriteRendererShadow = nullptr;
    // The outline marker; may be absent.
    engine::SpriteRenderer* outlineable = nullptr;

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // Draws the item. Item id 0 leaves the slot empty: the view takes itself out of its slot and is
    // destroyed.
    void SetDataView(int itemId, bool isBackObject, bool isUnknown);
    // Moves the item into another front slot as a move of the board model (GridUnitManager::MoveItem):
    // the record travels with it and both shelves are told (the source one only when it is another
    // shelf). The drag input has already placed the view in the new slot. False when the board
    // refused the move; nothing changed then.
    bool ChangeGridCell(GridCellView* newGridCell);
    // Picked up: drawn above everything, with the pick sound.
    void Drag();
    // Put down: back on the default layer, with the drop sound.
    void Drop();
    void ShowOutline(bool show) override;

    int ItemId() const { return _itemId; }
    GridCellView* CurrentGridCell() const { return _currentGridCell.get(); }
    void SetCurrentGridCell(GridCellView* cell);
    engine::Transform* TargetShake() override { return transform(); }
    engine::BoxCollider2D* Collider() const { return _boxCollider; }

private:
    void SetSortingLayer(const char* layer);

    int _itemId = 0;
    engine::BoxCollider2D* _boxCollider = nullptr;
    engine::Ref<GridCellView> _currentGridCell;
};
