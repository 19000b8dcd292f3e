#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/molvane/singleton/Singleton.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/EGridType.h"

class CellItemView;
class GridCellView;
class GridUnitView;

// The registry of the board on screen: which shelf view shows which unit of the level's board model,
// in board order. It carries a drop into the board model (MoveItem) and lets the views follow what
// the model reports, through the views' own entry points in the game's order: the source shelf hears
// that its item left (and draws the layer that came forward), the target that an item arrived, each
// matching shelf plays its match effect and OnGridUnitMatch is raised, and an ended level is reported
// through OnLevelEnded (the level flow listens). The rules themselves are the model's.
class GridUnitManager : public molvane::Singleton<GridUnitManager> {
public:
    GridUnitManager();

    // Raised once for every front layer that matches, after the view's match effect and before the
    // layer leaves the model.
    static inline engine::Event<GridUnitView*> OnGridUnitMatch;
    // Raised when the board model tells that the level ended (Lose or Win), once per level, from
    // within the move, match or booster that ended it.
    static inline engine::Event<EBoardState> OnLevelEnded;

    // The unit views of the current board, in unit index order.
    std::vector<engine::Ref<GridUnitView>> CurrentGridUnitViews;
    // The unit views changed by the last booster effect.
    std::vector<engine::Ref<GridUnitView>> GridAnimationPos;
    // The view of each unit of the current board, keyed by the unit itself, in board order.
    std::vector<std::pair<GridUnitData*, engine::Ref<GridUnitView>>> GridUnitDataMaps;

    // The board model of the level on screen.
    BoardModel& Board() { return _board; }
    const BoardModel& Board() const { return _board; }

    // Empties the registry and starts the board on `level` (the board build does this before it
    // registers the new views).
    void LoadBoard(LevelData level);
    // Empties the registry (the board build does this before it registers the new views).
    void Clear();
    // Registers a unit of Board() and its view.
    void Register(GridUnitData* unit, GridUnitView* view);

    // Moves the item into the front slot `target` as a move of the board model; the views follow.
    // The result says whether the model made the move (a refused move changes nothing).
    MoveResult MoveItem(CellItemView* item, GridCellView* target);

    // The view's unit settles its front layer after an item left it: an emptied front layer goes, and
    // the view draws the layer that came forward (Refresh). During a move the model has settled it
    // already and the view follows that. A view that is not registered: "Can't update data".
    void UpdateGridData(GridUnitView* gridUnit);
    // The match rule on the view's unit, then the lose and win tests (also for a view that is not
    // registered, which scores nothing).
    void CheckMatchThree(GridUnitView* view);

    // The views of the special kinds follow the states the model keeps (turns, doors, previews).
    void SyncKindViews();

    // The boosters' work on the board on screen: the model changes the board and the views follow.
    // A booster is being used: the shelf kinds hear of it (a lock loses turns).
    void OnUseBooster(BoosterType type);
    // Strike and Earthquake: the removed slots vanish, and each changed shelf is drawn again after
    // (a slot that is not shown: its shelf at once), running the match rule.
    ChangeItemResponse RemoveItemSets(int setCount, engine::SystemRandom& random);
    // Transformation: the model's part; the shelves animate the event that the booster raises.
    ChangeItemResponse TransformItemSets(int setCount, engine::SystemRandom& random);
    // Refresh: the items are dealt out again, every shelf is drawn, then the match rule runs on each.
    void RepositionAllItems(engine::SystemRandom& random);
    // Reveal: every Limited shelf shows its next item (after its smoke).
    void ShowNextSetGridLimited();
    // Key: a random shelf that is still locked opens, with the key's sparkle.
    void UnlockRandomLockedGrid(engine::SystemRandom& random);
    // Box Adder: a random empty position becomes an empty Normal shelf (a new view, with smoke).
    void TransformRandomNoneGrid(engine::SystemRandom& random);

    // The board index of a registered view, or -1.
    int IndexOf(const GridUnitView* view) const;
    GridUnitView* GetGridUnitView(const GridUnitData* gridUnitData) const;
    GridUnitView* GetGridUnitView(int unitIndex) const;
    // The slot view at layer 0 (front) or 1 (preview) of the unit's view; null otherwise.
    GridCellView* GetCellView(const GridUnitData* unitData, int gridIndex, int cellIndex) const;
    std::vector<GridUnitView*> GetGridViewType(EGridType gridType) const;
    std::vector<GridUnitView*> GetNoneGridRemains() const;
    // The Locked shelves whose turns are not 0.
    std::vector<GridUnitView*> GetLockedGridRemains() const;
    static bool IsEmptyGridUnit(const GridUnitData& gridUnit) { return gridUnit.grids.empty(); }
    static bool IsGridCellHaveItem(const GridCellData& gridCell) { return gridCell.ItemCount() > 0; }

private:
    // The unit whose view is `view` (the first entry in board order), or null.
    GridUnitData* FindUnit(const GridUnitView* view) const;
    void OnMatch(const MatchRecord& match);
    // The view's empty front slots take the model's records of those slots (after a layer was
    // inserted or replaced by a new empty one), so that slot and model hold the same record.
    void FollowEmptySlots(GridUnitView* view, int unit) const;
    static void ReportEnd(EBoardState state);

    BoardModel _board;
    // During a move: how the model settled a unit's front layer, for that unit's view to follow.
    std::optional<std::pair<int, EFrontUpdate>> _settledFront;
};
