#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/molvane/singleton/Singleton.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/EGridType.h"

class GridCellView;
class GridUnitView;

// The registry of the board on screen: which shelf view shows which unit of the level's board model,
// in board order. It writes a view's front slots back into the model after an item left or entered
// it, and runs the match rule (BoardModel::CheckMatchThree) for a view: each matching front layer
// is scored, the view plays its match effect, OnGridUnitMatch is raised, and the layer leaves the
// model; then the lose and win tests run and an ended level is reported to the game manager.
class GridUnitManager : public molvane::Singleton<GridUnitManager> {
public:
    // Raised once for every front layer that matches, after the view's match effect and before the
    // layer leaves the model.
    static inline engine::Event<GridUnitView*> OnGridUnitMatch;

    // The unit views of the current board, in unit index order.
    std::vector<engine::Ref<GridUnitView>> CurrentGridUnitViews;
    // The unit views changed by the last booster effect.
    std::vector<engine::Ref<GridUnitView>> GridAnimationPos;
    // The view of each unit of the current board, keyed by the unit itself, in board order.
    std::vector<std::pair<GridUnitData*, engine::Ref<GridUnitView>>> GridUnitDataMaps;

    // The board model of the level on screen.
    BoardModel& Board() { return _board; }
    const BoardModel& Board() const { return _board; }

    // Empties the registry (the board build does this before it registers the new views).
    void Clear();
    // Registers a unit of Board() and its view.
    void Register(GridUnitData* unit, GridUnitView* view);

    // Writes the view's front slots into its unit; an emptied front layer goes, and the view is drawn
    // again when a layer is left. A view that is not registered: "Can't update data".
    void UpdateGridData(GridUnitView* gridUnit);
    // The match rule on the view's unit, then the lose and win tests (also for a view that is not
    // registered, which scores nothing).
    void CheckMatchThree(GridUnitView* view);

    GridUnitView* GetGridUnitView(const GridUnitData* gridUnitData) const;
    // The slot view at layer 0 (front) or 1 (preview) of the unit's view; null otherwise.
    GridCellView* GetCellView(const GridUnitData* unitData, int gridIndex, int cellIndex) const;
    std::vector<GridUnitView*> GetGridViewType(EGridType gridType) const;
    std::vector<GridUnitView*> GetNoneGridRemains() const;
    static bool IsEmptyGridUnit(const GridUnitData& gridUnit) { return gridUnit.grids.empty(); }
    static bool IsGridCellHaveItem(const GridCellData& gridCell) { return gridCell.ItemCount() > 0; }

    // Whether the view's front slots still show a layer that has matched (its items cannot be picked
    // until the view is drawn again), and the notice that it was drawn.
    bool IsAwaitingDraw(const GridUnitView* view) const;
    void OnShelfDrawn(const GridUnitView* view);

private:
    // The unit whose view is `view` (the first entry in board order), or null.
    GridUnitData* FindUnit(const GridUnitView* view) const;
    int FindIndex(const GridUnitView* view) const;
    void OnMatch(const MatchRecord& match);
    void ReportEnd(EBoardState state);

    BoardModel _board;
    int _matchDepth = 0;
};
