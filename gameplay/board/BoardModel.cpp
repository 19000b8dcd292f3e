#include "gameplay/board/BoardModel.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

int MoveResult::Points() const {
    int points = 0;
    for (const auto& match : matches) points += match.points;
    return points;
}

BoardModel::BoardModel(LevelData level, IMatchScorer* scorer) : _scorer(scorer) {
    Load(std::move(level));
}

void BoardModel::Load(LevelData level) {
    _level = std::move(level);
    _state = EBoardState::Playing;
    _awaitingDraw.assign(_level.gridUnitDatas.size(), false);
    _ownScorer.ResetCombo();
    _ownScorer.ResetPoint();
}

GridUnitData* BoardModel::Unit(int index) {
    if (index < 0 || index >= UnitCount()) return nullptr;
    return &_level.gridUnitDatas[index];
}

const GridUnitData* BoardModel::Unit(int index) const {
    if (index < 0 || index >= UnitCount()) return nullptr;
    return &_level.gridUnitDatas[index];
}

int BoardModel::IndexOf(const GridUnitData* unit) const {
    for (int i = 0; i < UnitCount(); ++i) {
        if (&_level.gridUnitDatas[i] == unit) return i;
    }
    return -1;
}

EMoveRefusal BoardModel::PickRefusal(int unit, int slot) const {
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    const GridUnitData* data = Unit(unit);
    if (!data) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (data->gridType == EGridType::None) return EMoveRefusal::NoShelf;
    if (data->grids.empty() || data->grids.front().IdAt(slot) == 0) return EMoveRefusal::EmptySlot;
    if (IsAwaitingDraw(unit)) return EMoveRefusal::AwaitingDraw;
    return EMoveRefusal::None;
}

EMoveRefusal BoardModel::DropRefusal(int unit, int slot) const {
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    const GridUnitData* data = Unit(unit);
    if (!data) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (data->gridType == EGridType::None) return EMoveRefusal::NoShelf;
    if (data->gridType == EGridType::Limited) return EMoveRefusal::NotDroppable;
    if (!data->grids.empty() && data->grids.front().IdAt(slot) != 0) return EMoveRefusal::SlotTaken;
    return EMoveRefusal::None;
}

MoveResult BoardModel::Move(int fromUnit, int fromSlot, int toUnit, int toSlot) {
    MoveResult result;
    result.refusal = PickRefusal(fromUnit, fromSlot);
    if (result.refusal == EMoveRefusal::None) result.refusal = DropRefusal(toUnit, toSlot);
    if (result.refusal != EMoveRefusal::None) {
        result.state = _state;
        return result;
    }

    GridUnitData& source = _level.gridUnitDatas[fromUnit];
    CellItemRef record = std::exchange(source.grids.front().gridCells[fromSlot], NewCellItem());
    if (fromUnit != toUnit && AfterFrontChanged(source) == EFrontUpdate::NextLayer) {
        CheckMatchThree(fromUnit, &result.matches);
    }

    GridUnitData& target = _level.gridUnitDatas[toUnit];
    if (target.grids.empty()) target.grids.emplace_back();
    target.grids.front().gridCells[toSlot] = std::move(record);
    CheckMatchThree(toUnit, &result.matches);

    result.state = _state;
    return result;
}

BoardModel::EFrontUpdate BoardModel::AfterFrontChanged(GridUnitData& unit) {
    if (unit.grids.empty()) {
        unit.grids.emplace_back();
        return EFrontUpdate::Emptied;
    }
    if (unit.grids.front().ItemCount() > 0) return EFrontUpdate::Kept;
    unit.grids.erase(unit.grids.begin());
    if (!unit.grids.empty()) return EFrontUpdate::NextLayer;
    unit.grids.emplace_back();
    return EFrontUpdate::Emptied;
}

BoardModel::EFrontUpdate BoardModel::UpdateGridData(int unit, const GridCellData& front) {
    GridUnitData* data = Unit(unit);
    if (!data) {
        engine::Log::Error("Can't update data");
        return EFrontUpdate::NotFound;
    }
    if (data->grids.empty()) {
        data->grids.push_back(front);
    } else {
        data->grids.front() = front;
    }
    return AfterFrontChanged(*data);
}

int BoardModel::CheckMatchThree(int unit, std::vector<MatchRecord>* matches) {
    int cleared = 0;
    if (GridUnitData* data = Unit(unit)) {
        while (!data->grids.empty() && data->grids.front().IsMatch()) {
            MatchRecord match;
            match.unitIndex = unit;
            match.itemId = data->grids.front().IdAt(0);
            match.gridType = data->gridType;
            match.value = data->value;
            match.combo = Scorer().StartCombo(1);
            match.points = match.combo;
            Scorer().AddPoint(match.points);
            if (unit >= static_cast<int>(_awaitingDraw.size())) _awaitingDraw.resize(UnitCount(), false);
            _awaitingDraw[unit] = true;
            if (_onMatch) _onMatch(match);
            if (matches) matches->push_back(match);
            ++cleared;
            // A listener may have changed the board; look the unit up again before removing.
            data = Unit(unit);
            if (!data || data->grids.empty()) break;
            data->grids.erase(data->grids.begin());
            if (data->grids.empty()) data->grids.emplace_back();
        }
    }
    RunEndTests();
    return cleared;
}

bool BoardModel::CheckLose() const {
    for (const auto& unit : _level.gridUnitDatas) {
        if (!unit.IsTopLayerFull()) return false;
    }
    return true;
}

bool BoardModel::CheckWin() const {
    for (const auto& unit : _level.gridUnitDatas) {
        if (!unit.IsEmpty()) return false;
    }
    return true;
}

void BoardModel::RunEndTests() {
    if (_state != EBoardState::Playing) return;
    if (CheckLose()) {
        SetState(EBoardState::Lose);
    } else if (CheckWin()) {
        SetState(EBoardState::Win);
    }
}

void BoardModel::SetState(EBoardState state) {
    if (_state == state) return;
    _state = state;
    if (_onState) _onState(state);
}

bool BoardModel::IsAwaitingDraw(int unit) const {
    return unit >= 0 && unit < static_cast<int>(_awaitingDraw.size()) && _awaitingDraw[unit];
}

void BoardModel::OnShelfDrawn(int unit) {
    if (unit >= 0 && unit < static_cast<int>(_awaitingDraw.size())) _awaitingDraw[unit] = false;
}

void BoardModel::OnBoardDrawn() {
    _awaitingDraw.assign(_awaitingDraw.size(), false);
}
