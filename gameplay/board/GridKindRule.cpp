#include "gameplay/board/GridKindRule.h"

#include "engine/core/Random.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridUnitData.h"

EMoveRefusal GridKindRule::PickRefusal(const GridUnitData& unit, const GridUnitState& state) const {
    (void)unit;
    return state.disabled ? EMoveRefusal::Disabled : EMoveRefusal::None;
}

EMoveRefusal GridKindRule::DropRefusal(const GridUnitData& unit, const GridUnitState& state) const {
    (void)unit;
    return state.disabled ? EMoveRefusal::Disabled : EMoveRefusal::None;
}

bool GridKindRule::FrontCountsAsFull(const GridUnitData& unit) const {
    return unit.grids.empty() || unit.grids.front().IsFull();
}

namespace {

// Normal, Bonus, Extra and Ads shelves: the plain rule. (A Bonus, Extra or Ads shelf differs only in
// what its matches pay.)
class PlainRule final : public GridKindRule {};

// An empty position: no shelf stands there, so nothing is picked from it or dropped into it, and it
// never keeps the lose test from passing.
class NoneRule final : public GridKindRule {
public:
    EMoveRefusal PickRefusal(const GridUnitData&, const GridUnitState&) const override {
        return EMoveRefusal::NoShelf;
    }
    EMoveRefusal DropRefusal(const GridUnitData&, const GridUnitState&) const override {
        return EMoveRefusal::NoShelf;
    }
    bool EverTakesDrops() const override { return false; }
    bool FrontCountsAsFull(const GridUnitData&) const override { return true; }
};

// A limited shelf only hands out the items it holds, one at a time: nothing is dropped into it, and it
// counts as full for the lose test.
class LimitedRule final : public GridKindRule {
public:
    EMoveRefusal DropRefusal(const GridUnitData&, const GridUnitState&) const override {
        return EMoveRefusal::NotDroppable;
    }
    bool EverTakesDrops() const override { return false; }
    bool FrontCountsAsFull(const GridUnitData&) const override { return true; }
    // One item a layer, in the middle slot.
    void Reorganize(GridUnitData& unit, engine::SystemRandom&) const override { unit.LineupLimitedGrid(); }
};

// A locked shelf is chained for its first GRID_LOCKED_COUNT matches anywhere on the board; while
// chained it neither gives nor takes items.
class LockedRule final : public GridKindRule {
public:
    EMoveRefusal PickRefusal(const GridUnitData& unit, const GridUnitState& state) const override {
        if (state.lockedTurnLeft > 0) return EMoveRefusal::Locked;
        return GridKindRule::PickRefusal(unit, state);
    }
    EMoveRefusal DropRefusal(const GridUnitData& unit, const GridUnitState& state) const override {
        if (state.lockedTurnLeft > 0) return EMoveRefusal::Locked;
        return GridKindRule::DropRefusal(unit, state);
    }
    void OnLoad(GridUnitState& state) const override {
        state = GridUnitState{};
        state.lockedTurnLeft = GameData::GRID_LOCKED_COUNT;
    }
    void OnBoardMatch(GridUnitState& state) const override {
        if (state.lockedTurnLeft > 0) --state.lockedTurnLeft;
    }
    // A random value from 2 to 4.
    void Reorganize(GridUnitData& unit, engine::SystemRandom& random) const override {
        unit.value = random.Next(2, 5);
    }
};

// A roller shelf starts open and closes or opens again after every completed drop.
class RollerRule final : public GridKindRule {
public:
    void OnDoneDrag(GridUnitState& state) const override { state.disabled = !state.disabled; }
};

}  // namespace

const GridKindRule& GridKindRule::For(EGridType type) {
    static const NoneRule none;
    static const PlainRule plain;
    static const LockedRule locked;
    static const LimitedRule limited;
    static const RollerRule roller;
    switch (type) {
        case EGridType::Normal:
        case EGridType::Bonus:
        case EGridType::Extra:
        case EGridType::Ads:
            return plain;
        case EGridType::Locked:
            return locked;
        case EGridType::Limited:
            return limited;
        case EGridType::Roller:
            return roller;
        case EGridType::None:
            break;
    }
    return none;
}
