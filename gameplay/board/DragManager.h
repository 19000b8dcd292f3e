#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/core/Define.h"

class CellItemView;
class GridCellView;

// Turns the finger into moves. Each frame it reads the pointer: a press on a front item that the board
// model lets go (BoardModel::PickRefusal) picks the item up, at the point where the button went down;
// while held, the item follows the finger; on release it drops into the nearest empty slot under the
// finger when the board model accepts the drop there (BoardModel::DropRefusal), and otherwise flies
// back to its slot (a refusing nearest slot is not passed over for a farther one). While the item is
// held, the slot it would drop into is lit. A press and a release in one frame are one gesture, so
// nothing stays held. A popup that opens, a level that ends, or the application pausing or losing
// focus snaps a held item back at once, and lands one that is flying back; so does the next pick.
// Drags act only while a level is playing. Items of a shelf that still shows a matched layer cannot
// be picked.
class DragManager : public molvane::SingletonMono<DragManager> {
public:
    // Raised after every completed drop into a slot.
    static inline engine::Event<> OnDoneDrag;
    // Whether the level flow is playing a level; the composition sets it (unset: no level plays).
    static inline std::function<bool()> IsLevelPlaying;

    // The world depth of an item while it is dragged (in front of the shelves).
    static constexpr float kDragDepth = -1.5f;

    engine::LayerMask cellLayerMask{1 << Define::Layer::GRID};
    engine::LayerMask itemLayerMask{1 << Define::Layer::ITEM};
    std::vector<engine::RaycastHit2D> raycastCellResult = std::vector<engine::RaycastHit2D>(1);
    std::vector<engine::RaycastHit2D> raycastItemResult = std::vector<engine::RaycastHit2D>(1);

    bool isDragging() const { return static_cast<bool>(draggedObject); }
    engine::GameObject* DraggedObject() const { return draggedObject.get(); }
    // The slot lit for the held item, or none.
    GridCellView* HighlightedCell() const { return _highlighted.get(); }
    // The item flying back from a refused drop, or none.
    CellItemView* FlyingBackItem() const;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Tries to pick up the item under the finger.
    void CheckDragObject();
    // Moves the dragged item to the finger.
    void DragObject();
    // Drops the dragged item into a slot, or flies it back.
    void CheckForDrop();
    // Completes a drop into that slot.
    void ChangeGridCell(CellItemView* cellItem, GridCellView* gridCell);
    // Puts the dragged item back into its slot at once.
    void ResetDragObject();
    // Sends the dragged item flying back to its slot.
    void FlyBackDragObject();
    // The nearest empty front slot under the screen point when the board model would take a drop
    // there; none otherwise.
    GridCellView* AcceptingDropCell(engine::Vector3 screenPoint) const;
    // No child object of the slot carries an item view.
    bool IsDropPosEmpty(GridCellView* gridCellView) const;

private:
    static bool IsPopupShown();
    static bool IsPointerOverUIObject();
    static bool IsTutorialPlaying();
    static bool IsPlaying();
    void SetHighlightedCell(GridCellView* cell);
    // Ends a fly-back where it ends.
    void LandFlyingItem();

    engine::Ref<engine::GameObject> draggedObject;
    engine::Ref<GridCellView> _highlighted;
    engine::Ref<CellItemView> _flyingBack;
};
