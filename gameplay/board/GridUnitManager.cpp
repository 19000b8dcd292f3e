#include "gameplay/board/GridUnitManager.h"

#include "engine/core/Log.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/level/GameManager.h"

void GridUnitManager::Clear() {
    GridUnitDataMaps.clear();
    CurrentGridUnitViews.clear();
    GridAnimationPos.clear();
}

void GridUnitManager::Register(GridUnitData* unit, GridUnitView* view) {
    GridUnitDataMaps.emplace_back(unit, engine::Ref<GridUnitView>(view));
    CurrentGridUnitViews.emplace_back(view);
}

GridUnitData* GridUnitManager::FindUnit(const GridUnitView* view) const {
    if (!view) return nullptr;
    for (const auto& [unit, unitView] : GridUnitDataMaps) {
        if (unitView.get() == view) return unit;
    }
    return nullptr;
}

int GridUnitManager::FindIndex(const GridUnitView* view) const {
    return _board.IndexOf(FindUnit(view));
}

void GridUnitManager::UpdateGridData(GridUnitView* gridUnit) {
    const int index = FindIndex(gridUnit);
    if (index < 0) {
        engine::Log::Error("Can't update data");
        return;
    }
    if (_board.UpdateGridData(index, gridUnit->CurrentGridCellData()) ==
        BoardModel::EFrontUpdate::NextLayer) {
        gridUnit->Refresh();
    }
}

void GridUnitManager::CheckMatchThree(GridUnitView* view) {
    const EBoardState before = _board.State();
    // The board tells this registry of its matches only during the outermost call, so that copies of
    // the board (a solver's, a hint's) never reach the views.
    if (_matchDepth++ == 0) _board.SetMatchListener([this](const MatchRecord& match) { OnMatch(match); });
    _board.CheckMatchThree(FindIndex(view));
    if (--_matchDepth == 0) _board.SetMatchListener({});
    if (before == EBoardState::Playing && _board.State() != EBoardState::Playing) ReportEnd(_board.State());
}

void GridUnitManager::OnMatch(const MatchRecord& match) {
    GridUnitView* view = GetGridUnitView(_board.Unit(match.unitIndex));
    if (!view) return;
    view->HandleMatchThree();
    OnGridUnitMatch.Invoke(view);
}

void GridUnitManager::ReportEnd(EBoardState state) {
    if (!GameManager::IsSingletonAlive()) return;
    if (state == EBoardState::Lose) {
        GameManager::I()->Lose();
    } else if (state == EBoardState::Win) {
        GameManager::I()->Win();
    }
}

GridUnitView* GridUnitManager::GetGridUnitView(const GridUnitData* gridUnitData) const {
    if (!gridUnitData) return nullptr;
    for (const auto& [unit, view] : GridUnitDataMaps) {
        if (unit == gridUnitData) return view.get();
    }
    return nullptr;
}

GridCellView* GridUnitManager::GetCellView(const GridUnitData* unitData, int gridIndex, int cellIndex) const {
    GridUnitView* view = GetGridUnitView(unitData);
    if (!view || cellIndex < 0) return nullptr;
    const std::vector<GridCellView*>* cells = nullptr;
    if (gridIndex == 0) {
        cells = &view->gridCells;
    } else if (gridIndex == 1) {
        cells = &view->nextGridCells;
    } else {
        return nullptr;
    }
    if (cellIndex >= static_cast<int>(cells->size())) return nullptr;
    return (*cells)[cellIndex];
}

std::vector<GridUnitView*> GridUnitManager::GetGridViewType(EGridType gridType) const {
    std::vector<GridUnitView*> views;
    for (const auto& ref : CurrentGridUnitViews) {
        GridUnitView* view = ref.get();
        if (view && view->Data() && view->Data()->gridType == gridType) views.push_back(view);
    }
    return views;
}

std::vector<GridUnitView*> GridUnitManager::GetNoneGridRemains() const {
    return GetGridViewType(EGridType::None);
}

bool GridUnitManager::IsAwaitingDraw(const GridUnitView* view) const {
    return _board.IsAwaitingDraw(FindIndex(view));
}

void GridUnitManager::OnShelfDrawn(const GridUnitView* view) {
    _board.OnShelfDrawn(FindIndex(view));
}
