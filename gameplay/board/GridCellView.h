#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Task.h"
#include "gameplay/board/CellItemData.h"

namespace engine {
class BoxCollider2D;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class BaseEventData;
class CellItemView;
class GridUnitView;

// One slot position of a shelf: a front slot (whose collider lies on the cell layer that drops are
// tested against) or a preview slot (no collider). It holds the slot's record of the board model and
// the item view that draws it. A front slot lights up while a held item is over it and the board
// would take the item there.
class GridCellView : public engine::Component {
public:
    static constexpr const char* MATCH_THREE_EFFECT_NAME = "effetc";
    // The item view template every slot instantiates.
    static constexpr const char* CELL_ITEM_VIEW_PATH = "Prefabs/Grids/CellItemView";

    // Set by the template.
    std::string cellItemView = CELL_ITEM_VIEW_PATH;
    engine::SkeletonAnimation* _skeAniMatchThree = nullptr;
    // The light of a front slot that would take the held item; may be absent (preview slots).
    engine::SpriteRenderer* highlight = nullptr;

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // Stores the record and the index; with a record, spawns its item.
    void SetDataView(int index, CellItemRef data, bool isBackObject);
    // Replaces the slot's item view by a new one drawing the record.
    void SpawnItem(bool isBackObject);
    // Destroys the slot's item view, if any.
    void RefreshGridCell();
    // The slot's record while it shows an item, else a new empty record.
    CellItemRef GetCellData() const;

    // The match effect over the slot (its flash and sparks), then the pulse.
    void PlayMatchThreeFX();
    void SetHighlighted(bool on);
    bool IsHighlighted() const;
    // Scale 1 -> 1.2 -> 1, 0.2 s each way.
    void PlayScaleAnimation();
    // Scale 1 -> 1.2 (0.4 s) -> 0 (1.2 s), then the owning shelf is drawn again.
    void PlayDisappearFX();
    // Stops every animation of the slot where it is.
    void KillAnimations();
    // The swap of the Transformation booster (3.2 s): shrink to 0, re-spawn the item from the record
    // (which already holds the new id), grow back. Completes when the grow ends, or early when another
    // animation stops it.
    engine::Task<void> ChangeItem(bool isBack);
    // Plays the swap when `data` is a transformation event that names this slot's record (the object
    // itself); otherwise completes at once. The event is read now, not when the task runs.
    engine::Task<void> OnUseTransformationBooster(const BaseEventData* data, bool isBack);

    // The main camera's screen position of the slot.
    engine::Vector3 GetGridScreenPosition() const;

    const CellItemRef& Data() const { return _data; }
    void SetData(CellItemRef data) { _data = std::move(data); }
    CellItemView* CurrentCellItem() const { return _currentCellItem.get(); }
    void SetCurrentCellItem(CellItemView* item);
    GridUnitView* GetGridUnitView() const { return _gridUnitView.get(); }
    void SetGridUnitView(GridUnitView* view);
    int Index() const { return _index; }
    engine::BoxCollider2D* Collider() const { return _boxCollider; }

private:
    engine::Ref<GridUnitView> _gridUnitView;
    CellItemRef _data;
    engine::BoxCollider2D* _boxCollider = nullptr;
    int _index = 0;
    engine::Ref<CellItemView> _currentCellItem;
};
