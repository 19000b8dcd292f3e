#include "gameplay/board/BoardModel.h"

#include <utility>

#include "engine/core/Log.h"
#include "gameplay/board/GridKindRule.h"

int MoveResult::Points() const {
    int points = 0;
    for (const auto& match : matches) points += match.points;
    return points;
}

BoardModel::BoardModel(LevelData level, IMatchScorer* scorer) : _scorer(scorer) {
    Load(std::move(level));
}

BoardModel BoardModel::Snapshot() const {
    BoardModel copy;
    copy._level = _level.DeepClone();
    copy._units = _units;
    copy._state = _state;
    copy._ownScorer = _ownScorer;
    return copy;
}

void BoardModel::Load(LevelData level) {
    _level = std::move(level);
    _state = EBoardState::Playing;
    _units.assign(_level.gridUnitDatas.size(), GridUnitState{});
    for (size_t i = 0; i < _units.size(); ++i) {
        GridKindRule::For(_level.gridUnitDatas[i].gridType).OnLoad(_units[i]);
    }
    _ownScorer.ResetCombo();
    _ownScorer.ResetPoint();
    _moveMatches = nullptr;
    _itemInFlight = false;
    RunEndTests();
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

CellItemRef BoardModel::FrontRecord(int unit, int slot) const {
    const GridUnitData* data = Unit(unit);
    if (!data || data->grids.empty() || slot < 0 || slot >= GridCellData::kSlotCount) return nullptr;
    return data->grids.front().gridCells[slot];
}

const GridUnitState* BoardModel::UnitState(int unit) const {
    if (unit < 0 || unit >= static_cast<int>(_units.size())) return nullptr;
    return &_units[unit];
}

bool BoardModel::IsDisabled(int unit) const {
    const GridUnitState* state = UnitState(unit);
    return state && state->disabled;
}

void BoardModel::SetDisabled(int unit, bool disabled) {
    if (unit >= 0 && unit < static_cast<int>(_units.size())) _units[unit].disabled = disabled;
}

void BoardModel::Unlock(int unit) {
    if (unit >= 0 && unit < static_cast<int>(_units.size())) _units[unit].lockedTurnLeft = 0;
}

void BoardModel::OnDoneDrag() {
    for (size_t i = 0; i < _units.size(); ++i) {
        GridKindRule::For(_level.gridUnitDatas[i].gridType).OnDoneDrag(_units[i]);
    }
}

EMoveRefusal BoardModel::KindPickRefusal(int unit) const {
    const GridUnitData* data = Unit(unit);
    if (!data || !UnitState(unit)) return EMoveRefusal::NoSuchUnit;
    return GridKindRule::For(data->gridType).PickRefusal(*data, _units[unit]);
}

EMoveRefusal BoardModel::KindDropRefusal(int unit) const {
    const GridUnitData* data = Unit(unit);
    if (!data || !UnitState(unit)) return EMoveRefusal::NoSuchUnit;
    return GridKindRule::For(data->gridType).DropRefusal(*data, _units[unit]);
}

EMoveRefusal BoardModel::PickRefusal(int unit, int slot) const {
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    const GridUnitData* data = Unit(unit);
    if (!data) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (const EMoveRefusal kind = KindPickRefusal(unit); kind != EMoveRefusal::None) return kind;
    if (data->grids.empty() || data->grids.front().IdAt(slot) == 0) return EMoveRefusal::EmptySlot;
    return EMoveRefusal::None;
}

EMoveRefusal BoardModel::DropRefusal(int unit, int slot) const {
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    const GridUnitData* data = Unit(unit);
    if (!data) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (const EMoveRefusal kind = KindDropRefusal(unit); kind != EMoveRefusal::None) return kind;
    if (!data->grids.empty() && data->grids.front().IdAt(slot) != 0) return EMoveRefusal::SlotTaken;
    return EMoveRefusal::None;
}

MoveResult BoardModel::Move(int fromUnit, int fromSlot, int toUnit, int toSlot) {
    MoveResult result;
    result.fromUnit = fromUnit;
    result.fromSlot = fromSlot;
    result.toUnit = toUnit;
    result.toSlot = toSlot;
    result.refusal = PickRefusal(fromUnit, fromSlot);
    if (result.refusal == EMoveRefusal::None) result.refusal = DropRefusal(toUnit, toSlot);
    if (result.refusal != EMoveRefusal::None) {
        result.state = _state;
        return result;
    }

    std::vector<MatchRecord>* outerMatches = std::exchange(_moveMatches, &result.matches);
    // Until the item arrives it is on no shelf: the end tests would count a board without it.
    _itemInFlight = true;
    CellItemRef record =
        std::exchange(_level.gridUnitDatas[fromUnit].grids.front().gridCells[fromSlot], NewCellItem());
    if (fromUnit != toUnit) result.sourceUpdate = SettleFront(_level.gridUnitDatas[fromUnit]);
    if (_listener.onItemTaken) _listener.onItemTaken(fromUnit, fromSlot, result.sourceUpdate);
    if (result.sourceUpdate == EFrontUpdate::NextLayer) CheckMatchThree(fromUnit);

    GridUnitData& target = _level.gridUnitDatas[toUnit];
    if (target.grids.empty()) target.grids.emplace_back();
    target.grids.front().gridCells[toSlot] = std::move(record);
    _itemInFlight = false;
    if (_listener.onItemPlaced) _listener.onItemPlaced(toUnit, toSlot);
    CheckMatchThree(toUnit);
    // A completed drop is a turn for the shelf kinds that count drops.
    OnDoneDrag();

    _moveMatches = outerMatches;
    result.state = _state;
    return result;
}

EFrontUpdate BoardModel::SettleFront(GridUnitData& unit) {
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

EFrontUpdate BoardModel::UpdateGridData(int unit) {
    GridUnitData* data = Unit(unit);
    if (!data) {
        engine::Log::Error("Can't update data");
        return EFrontUpdate::NotFound;
    }
    return SettleFront(*data);
}

int BoardModel::CheckMatchThree(int unit, std::vector<MatchRecord>* matches) {
    if (!matches) matches = _moveMatches;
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
            if (_listener.onMatch) _listener.onMatch(match);
            if (matches) matches->push_back(match);
            ++cleared;
            for (size_t i = 0; i < _units.size(); ++i) {
                GridKindRule::For(_level.gridUnitDatas[i].gridType).OnBoardMatch(_units[i]);
            }
            // A listener may have run the rule on this unit already; look again before removing.
            data = Unit(unit);
            if (!data || data->grids.empty() || !data->grids.front().IsMatch()) break;
            data->grids.erase(data->grids.begin());
            if (data->grids.empty()) data->grids.emplace_back();
        }
    }
    if (!_itemInFlight) RunEndTests();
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
    if (_listener.onState) _listener.onState(state);
}
