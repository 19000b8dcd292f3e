#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/routine/Task.h"
#include "gameplay/board/EMoveRefusal.h"
#include "gameplay/board/GridCellData.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/GridUnitState.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class BaseEventData;
class GridCellView;
struct MatchRecord;

// The scene view of one board position: the unit's front layer in three front slots and the layer
// behind it, greyed, in three preview slots. It re-draws itself from the board model, reports items
// that left or entered it to the shelf registry, and plays the match animation. Whether items may be
// picked from it or dropped into it is the board model's answer (the kind's rule), which it passes
// on. An empty position (None) shows no shelf at all. The special shelf kinds derive from it.
class GridUnitView : public engine::Component {
public:
    static constexpr float SMOKE_PARTICLE_TIME = 0.5f;
    // Seconds between a match and the re-draw that shows the layers behind it.
    static constexpr float MATCH_REDRAW_DELAY = 0.2f;

    // Set by the template.
    std::vector<GridCellView*> gridCells;      // front slots, slot i showing entry i of layer 0
    std::vector<GridCellView*> nextGridCells;  // preview slots, showing layer 1
    engine::GameObject* nextSetsHolder = nullptr;
    engine::SpriteRenderer* sprite = nullptr;  // the shelf art
    engine::GameObject* _smokeVFX = nullptr;

    bool WantsUpdate() const override { return false; }
    // From creation to destruction the view follows the event "useTransformationBooster".
    void Awake() override;
    void OnDestroy() override;

    // Stores the unit and the position and, unless the position is empty (None), draws the unit.
    virtual void SetDataView(int index, GridUnitData* data);
    // Draws the unit again from the model, then runs the match rule on it.
    virtual void Refresh();
    // An item left this unit for another one.
    virtual void OnGridItemMovedOut();
    // An item entered this unit: the front layer is written to the model and the match rule runs.
    virtual void OnGridItemMovedIn();
    // The front layer matched (before the rule removes it from the model).
    virtual void HandleMatchThree();
    // The same, with what the model reports of the match (a special shelf's reward); the plain shelf
    // plays HandleMatchThree.
    virtual void HandleMatch(const MatchRecord& match);
    // The board changed the shelf's state (turns, door, preview, offer): the kind's looks follow
    // the model, animated where they changed. Nothing for a plain shelf.
    virtual void SyncState() {}
    // A press on the shelf's item that the board refused to pick, and why.
    virtual void OnPressRefused(EMoveRefusal refusal) { (void)refusal; }
    // Whether the preview group shows the layer behind the front one (a plain shelf always does).
    virtual bool ShowsNextSet() const { return true; }
    // Whether the board model lets items be picked from the unit, or dropped into it, now (its
    // kind's rule: an empty position never takes part, a disabled unit neither).
    virtual bool IsDraggable() const;
    virtual bool IsDroppable() const;

    // The index of a front slot view of this unit (0 to 2); -1 for any other slot.
    int FrontSlotIndex(const GridCellView* cell) const;
    // The front slots still show a layer that has matched: it is no longer on the board, so its
    // items cannot be picked until the unit is drawn again (SpawnItem).
    bool IsAwaitingDraw() const { return _awaitingDraw; }

    // Draws layers 0 and 1 of the unit into the front and preview slots.
    void SpawnItem();
    // A new layer holding what the front slots show now.
    GridCellData CurrentGridCellData() const;
    // Every front slot plays its match effect; the unit is drawn again 0.2 s later, and until then
    // its items cannot be picked.
    void PlayAnimationMatchThree();
    // Shows the smoke for 0.5 s with a puff over the shelf, then calls `callback` (when given).
    void ActiveSmokeVFX(std::function<void()> callback);
    // A match cleared the shelf's last layer: the smoke, when the matched items go (0.2 s later).
    void PlayEmptiedFX();
    // Paints the shelf art; its sorting order is the integer part of the view's world y, times 10.
    void SetSpriteRenderer(const engine::Sprite* targetSprite);
    void SetActiveNextSet(bool isActive);
    // The main camera's screen position of the view.
    engine::Vector3 GetGridScreenPosition() const;
    // The transformation handler: the slots whose records the event names play their swap (preview
    // slots keep their grey); when all have ended the unit is drawn again and the match rule runs.
    void OnUseTransformationBooster(const BaseEventData* data);

    GridUnitData* Data() const { return _data; }
    void SetData(GridUnitData* data) { _data = data; }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    // The board model's disabled flag of the unit (a disabled unit neither gives nor takes items).
    bool IsDisabled() const;
    void SetIsDisabled(bool value);
    // The unit's index on the board (-1 while the view is not registered).
    int BoardIndex() const;
    // The board model's state of the unit (null while the view is not registered).
    const GridUnitState* State() const;

private:
    engine::Task<void> CRTransformation(std::vector<engine::Task<void>> swaps);

    uint64_t _transformationToken = 0;
    GridUnitData* _data = nullptr;
    int _index = 0;
    bool _awaitingDraw = false;
};
