#pragma once

#include <cstdint>

#include "gameplay/board/EGridType.h"
#include "gameplay/board/EMoveRefusal.h"
#include "gameplay/board/GridUnitState.h"
#include "gameplay/core/BoosterType.h"

struct GridUnitData;
struct MatchRecord;

namespace engine {
class SystemRandom;
}

// The rules of one shelf kind, as the board applies them: whether items may be picked from a shelf of
// the kind or dropped into it, how its front layer counts for the lose test, and how its state starts
// and changes as the level is played. One rule per kind (For); the board asks these and nothing else
// decides what a kind allows.
class GridKindRule {
public:
    virtual ~GridKindRule() = default;

    // The rule of a kind; a value outside the kinds gets the rule of an empty position.
    static const GridKindRule& For(EGridType type);

    // Whether the kind does anything when a drop completes (OnDoneDrag), when a layer matches
    // anywhere on the board (OnBoardMatch) or when a booster is used (OnUseBooster). The board asks
    // only the shelves whose kind does.
    virtual bool HearsDoneDrag() const { return false; }
    virtual bool HearsBoardMatch() const { return false; }
    virtual bool HearsBooster() const { return false; }

    // Whether the kind lets an item be picked from the shelf, or dropped into it (the slot's own state
    // is the board's to test). A plain shelf allows both unless it is disabled.
    virtual EMoveRefusal PickRefusal(const GridUnitData& unit, const GridUnitState& state) const;
    virtual EMoveRefusal DropRefusal(const GridUnitData& unit, const GridUnitState& state) const;
    // Whether a shelf of the kind can ever take a drop (a level needs one such shelf).
    virtual bool EverTakesDrops() const { return true; }
    // Whether the front layer counts as full for the lose test: a unit without layers or with a full
    // front layer does.
    virtual bool FrontCountsAsFull(const GridUnitData& unit) const;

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
};

namespace grid_kind_detail {
// One rule a kind, indexed by the kind's value; constant-initialized, so reading it needs no guard.
extern const GridKindRule* const kRules[kGridTypeMax + 1];
}  // namespace grid_kind_detail

inline const GridKindRule& GridKindRule::For(EGridType type) {
    const auto index = static_cast<uint32_t>(type);
    return *grid_kind_detail::kRules[index <= static_cast<uint32_t>(kGridTypeMax) ? index : 0];
}
