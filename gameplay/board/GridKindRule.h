#pragma once

#include <cstdint>

#include "gameplay/board/EGridType.h"
#include "gameplay/board/EMoveRefusal.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/GridUnitState.h"
#include "gameplay/core/BoosterType.h"

struct MatchRecord;

namespace engine {
class SystemRandom;
}

// What a shelf kind allows and listens to, as constants: the board reads them on every move without
// calling into the kind's rule.
struct GridKindTraits {
    // Refused for every shelf of the kind (an empty position, a shelf that only hands items out), or
    // None when the shelf's state decides.
    EMoveRefusal pickRefusal = EMoveRefusal::None;
    EMoveRefusal dropRefusal = EMoveRefusal::None;
    bool lockable = false;    // gives and takes nothing while it has locked turns left
    bool alwaysFull = false;  // its front counts as full for the lose test whatever it holds
    bool hearsItemTaken = false;
    bool hearsOwnMatch = false;
    bool hearsDoneDrag = false;
    bool hearsBoardMatch = false;
    bool hearsBooster = false;
};

// The rules of one shelf kind, as the board applies them: whether items may be picked from a shelf of
// the kind or dropped into it, how its front layer counts for the lose test, and how its state starts
// and changes as the level is played. One rule per kind (For); the board asks these and nothing else
// decides what a kind allows.
class GridKindRule {
public:
    virtual ~GridKindRule() = default;

    // The rule of a kind; a value outside the kinds gets the rule of an empty position.
    static const GridKindRule& For(EGridType type);

    // Whether the kind does anything when an item is taken from the shelf (OnItemTaken), when its own
    // front matches beyond scoring (OnOwnMatch), when a drop completes (OnDoneDrag), when a layer
    // matches anywhere on the board (OnBoardMatch) or when a booster is used (OnUseBooster). The board
    // asks only the shelves whose kind does.
    bool HearsItemTaken() const { return _traits.hearsItemTaken; }
    bool HearsOwnMatch() const { return _traits.hearsOwnMatch; }
    bool HearsDoneDrag() const { return _traits.hearsDoneDrag; }
    bool HearsBoardMatch() const { return _traits.hearsBoardMatch; }
    bool HearsBooster() const { return _traits.hearsBooster; }

    // Whether the kind lets an item be picked from the shelf, or dropped into it (the slot's own state
    // is the board's to test): a locked shelf refuses while locked, and a plain shelf allows both
    // unless it is disabled.
    EMoveRefusal PickRefusal(const GridUnitData& unit, const GridUnitState& state) const {
        (void)unit;
        return Refusal(_traits.pickRefusal, state);
    }
    EMoveRefusal DropRefusal(const GridUnitData& unit, const GridUnitState& state) const {
        (void)unit;
        return Refusal(_traits.dropRefusal, state);
    }
    // Whether a shelf of the kind can ever take a drop (a level needs one such shelf).
    bool EverTakesDrops() const { return _traits.dropRefusal == EMoveRefusal::None; }
    // Whether the front layer counts as full for the lose test: a unit without layers or with a full
    // front layer does.
    bool FrontCountsAsFull(const GridUnitData& unit) const;

    // What GridUnitData::Reorganize does to a unit of the kind (after giving it a layer).
    virtual void Reorganize(GridUnitData& unit, engine::SystemRandom& random) const {
        (void)unit;
        (void)random;
    }

    // The state of a shelf of the kind when a level starts.
    virtual void OnLoad(GridUnitState& state) const { state = GridUnitState{}; }
    // The shelf's own front layer matched: what the match pays besides its points (a Bonus shelf's
    // points, an Extra shelf's seconds, an Ads shelf's offer) goes into `match`.
    virtual void OnOwnMatch(GridUnitState& state, MatchRecord& match) const {
        (void)state;
        (void)match;
    }
    // A front layer matched somewhere on the board (once per matched layer).
    virtual void OnBoardMatch(GridUnitState& state) const { (void)state; }
    // A drop into a slot was completed somewhere on the board.
    virtual void OnDoneDrag(GridUnitState& state) const { (void)state; }
    // An item was taken out of the shelf and its front layer settled.
    virtual void OnItemTaken(const GridUnitData& unit, GridUnitState& state) const {
        (void)unit;
        (void)state;
    }
    // A booster is being used (before it acts).
    virtual void OnUseBooster(GridUnitState& state, BoosterType type) const {
        (void)state;
        (void)type;
    }

protected:
    explicit constexpr GridKindRule(GridKindTraits traits) : _traits(traits) {}

private:
    EMoveRefusal Refusal(EMoveRefusal always, const GridUnitState& state) const {
        if (always != EMoveRefusal::None) return always;
        if (_traits.lockable && state.lockedTurnLeft > 0) return EMoveRefusal::Locked;
        return state.disabled ? EMoveRefusal::Disabled : EMoveRefusal::None;
    }

    GridKindTraits _traits;
};

namespace grid_kind_detail {
// One rule a kind, indexed by the kind's value; constant-initialized, so reading it needs no guard.
extern const GridKindRule* const kRules[kGridTypeMax + 1];
}  // namespace grid_kind_detail

inline const GridKindRule& GridKindRule::For(EGridType type) {
    const auto index = static_cast<uint32_t>(type);
    return *grid_kind_detail::kRules[index <= static_cast<uint32_t>(kGridTypeMax) ? index : 0];
}

inline bool GridKindRule::FrontCountsAsFull(const GridUnitData& unit) const {
    return _traits.alwaysFull || unit.grids.empty() || unit.grids.front().IsFull();
}
