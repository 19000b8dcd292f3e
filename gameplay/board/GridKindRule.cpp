#include "gameplay/board/GridKindRule.h"

#include <utility>

#include "engine/core/Random.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GridUnitData.h"

namespace {

// Normal shelves: the plain rule.
class PlainRule final : public GridKindRule {
public:
    constexpr PlainRule() : GridKindRule({}) {}
};

// A shelf whose first match pays a reward: it starts with the reward unpaid.
class RewardOnceRule : public GridKindRule {
public:
    constexpr RewardOnceRule() : GridKindRule({.hearsOwnMatch = true}) {}
    void OnLoad(GridUnitState& state) const override {
        state = GridUnitState{};
        state.hasBonus = true;
    }

protected:
    // True once: the reward is paid now.
    static bool TakeReward(GridUnitState& state) { return std::exchange(state.hasBonus, false); }
};

// A bonus shelf pays its value (gridValues) in points at its first match.
class BonusRule final : public RewardOnceRule {
public:
    constexpr BonusRule() = default;
    void OnOwnMatch(GridUnitState& state, MatchRecord& match) const override {
        if (TakeReward(state)) match.bonusPoints = match.value;
    }
};

// An extra-time shelf adds GRID_EXTRA_TIME seconds to the countdown at its first match.
class ExtraRule final : public RewardOnceRule {
public:
    constexpr ExtraRule() = default;
    void OnOwnMatch(GridUnitState& state, MatchRecord& match) const override {
        if (TakeReward(state)) match.extraTime = GameData::GRID_EXTRA_TIME;
    }
};

// An ad-break shelf offers a coin gift for a rewarded ad at each of its matches, until the player
// takes it (BoardModel::TakeAdsOffer).
class AdsRule final : public GridKindRule {
public:
    constexpr AdsRule() : GridKindRule({.hearsOwnMatch = true}) {}
    void OnLoad(GridUnitState& state) const override {
        state = GridUnitState{};
        state.adsLeft = 1;
    }
    void OnOwnMatch(GridUnitState& state, MatchRecord& match) const override {
        match.adsOffer = state.adsLeft > 0;
    }
};

// An empty position: no shelf stands there, so nothing is picked from it or dropped into it, and it
// never keeps the lose test from passing.
class NoneRule final : public GridKindRule {
public:
    constexpr NoneRule()
        : GridKindRule({.pickRefusal = EMoveRefusal::NoShelf,
                        .dropRefusal = EMoveRefusal::NoShelf,
                        .alwaysFull = true}) {}
};

// A limited shelf only hands out the items it holds, one at a time: nothing is dropped into it, and it
// counts as full for the lose test.
class LimitedRule final : public GridKindRule {
public:
    constexpr LimitedRule()
        : GridKindRule(
              {.dropRefusal = EMoveRefusal::NotDroppable, .alwaysFull = true, .hearsItemTaken = true}) {}
    // The preview of the next item goes once only one item is left.
    void OnItemTaken(const GridUnitData& unit, GridUnitState& state) const override {
        if (unit.ItemCount() <= 1) state.showNextSet = false;
    }
    // One item a layer, in the middle slot.
    void Reorganize(GridUnitData& unit, engine::SystemRandom&) const override { unit.LineupLimitedGrid(); }
};

// A locked shelf is chained for its first GRID_LOCKED_COUNT matches anywhere on the board; while
// chained it neither gives nor takes items.
class LockedRule final : public GridKindRule {
public:
    constexpr LockedRule()
        : GridKindRule({.lockable = true, .hearsBoardMatch = true, .hearsBooster = true}) {}
    void OnLoad(GridUnitState& state) const override {
        state = GridUnitState{};
        state.lockedTurnLeft = GameData::GRID_LOCKED_COUNT;
    }
    void OnBoardMatch(GridUnitState& state) const override {
        if (state.lockedTurnLeft > 0) --state.lockedTurnLeft;
    }
    // A Strike takes one turn off the lock, an Earthquake two; below 0 opens it like 0.
    void OnUseBooster(GridUnitState& state, BoosterType type) const override {
        if (state.lockedTurnLeft <= 0) return;
        if (type == BoosterType::Strike) state.lockedTurnLeft -= 1;
        if (type == BoosterType::Earthquake) state.lockedTurnLeft -= 2;
        if (state.lockedTurnLeft < 0) state.lockedTurnLeft = 0;
    }
    // A random value from 2 to 4.
    void Reorganize(GridUnitData& unit, engine::SystemRandom& random) const override {
        unit.value = random.Next(2, 5);
    }
};

// A roller shelf starts open and closes or opens again after every completed drop.
class RollerRule final : public GridKindRule {
public:
    constexpr RollerRule() : GridKindRule({.hearsDoneDrag = true}) {}
    void OnDoneDrag(GridUnitState& state) const override { state.disabled = !state.disabled; }
};

}  // namespace

namespace {
constinit const NoneRule none;
constinit const PlainRule plain;
constinit const BonusRule bonus;
constinit const ExtraRule extra;
constinit const AdsRule ads;
constinit const LockedRule locked;
constinit const LimitedRule limited;
constinit const RollerRule roller;
}  // namespace

// In the order of the kinds' values.
constinit const GridKindRule* const grid_kind_detail::kRules[kGridTypeMax + 1] = {
    &none, &plain, &locked, &limited, &bonus, &extra, &ads, &roller};
