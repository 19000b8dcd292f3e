#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "gameplay/core/HintTargets.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

class GridCellView;

// One item on the board, living inside a slot view. A front item can be picked up (its collider on
// the item layer is on) and is drawn in full colour; a preview item cannot and is tinted grey.
// A held item is lifted: it grows to kLiftScale and its shadow falls farther and darker, eased in
// over kLiftSeconds, and settles back the same way when it is put down. A refused drop flies back
// to the slot's origin over kFlyBackSeconds, still drawn above everything, and lands there. Both
// follow the finger's real time, not the game clock.
class CellItemView : public engine::Component, public IOutlinable, public IShakeTransform {
public:
    static constexpr const char* DEFAULT_SORTING_LAYER = "Default";
    static constexpr const char* DRAGGING_SORTING_LAYER = "DraggingItem";
    // The tint of a preview item: 120/255 per channel.
    static constexpr engine::Color kBackColor{0.47058824f, 0.47058824f, 0.47058824f, 1};
    // Sorting orders within "Default": front items above preview items, both above every shelf.
    static constexpr int kFrontSortingOrder = 200;
    static constexpr int kBackSortingOrder = 180;
    // The lift of a held item.
    static constexpr float kLiftScale = 1.18f;
    static constexpr float kLiftSeconds = 0.08f;
    // Where the lifted shadow falls (the resting one is the template's), and its opacity.
    static constexpr engine::Vector3 kLiftedShadowOffset{0.13f, -0.2f, 0.01f};
    static constexpr float kLiftedShadowAlpha = 0.45f;
    static constexpr float kFlyBackSeconds = 0.18f;
    // A reshuffled item's flight from its old place to its new slot, in game time.
    static constexpr float kShuffleSeconds = 0.45f;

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
    // Picked up: drawn above everything and lifted, with the pick sound.
    void Drag();
    // Put down: back on the default layer and settling, with the drop sound.
    void Drop();
    // A refused drop: the drop sound, and the item flies back to its slot's origin, settling as it
    // goes; it lands on the default layer.
    void FlyBack();
    // Reshuffled: the item starts at the world point `from` (its old slot) and flies into its slot,
    // drawn above the others until it lands. Picking it up lands it at once.
    void FlyIn(engine::Vector3 from);
    // Ends a fly-back, a lift and a settle at once, where they end.
    void Land();
    bool IsFlyingBack() const;
    // 0 at rest, 1 fully lifted.
    float Lift() const { return _lift; }
    void ShowOutline(bool show) override;

    int ItemId() const { return _itemId; }
    GridCellView* CurrentGridCell() const { return _currentGridCell.get(); }
    void SetCurrentGridCell(GridCellView* cell);
    engine::Transform* TargetShake() override { return transform(); }
    engine::BoxCollider2D* Collider() const { return _boxCollider; }

private:
    void SetSortingLayer(const char* layer);
    // Eases the lift towards `target` (0 or 1).
    void LiftTo(float target);
    void ApplyLift(float lift);
    const void* LiftTarget() const { return &_lift; }
    const void* FlightTarget() const { return &_shadowRestOffset; }

    int _itemId = 0;
    engine::BoxCollider2D* _boxCollider = nullptr;
    engine::Ref<GridCellView> _currentGridCell;
    float _lift = 0;
    // The shadow at rest, read from the template the first time the item is lifted.
    bool _shadowRestKnown = false;
    engine::Vector3 _shadowRestOffset{};
    engine::Color _shadowRestColor{};
};
