#pragma once

#include <functional>

// What the special shelves ask of the level around the board: the countdown and the popups. The
// level flow and the popups set these when they start; a hook that is not set does nothing (a
// board shown without a level, a test of the board alone).
struct GridKindHooks {
    // Adds seconds to the level's countdown (an Extra shelf's first match).
    static inline std::function<void(float seconds)> AddTime;
    // An Ads shelf matched while it offers its coin gift: show the ad-break notice; when the player
    // confirms it, open the ad-break popup (which plays the ad and pays) and call `accepted`, which
    // ends the offer. Closing the notice otherwise keeps the offer for the shelf's next match.
    static inline std::function<void(std::function<void()> accepted)> OfferAdBreak;
    // A press on a Locked shelf with turns left: show the locked-shelf notice and, when confirmed, a
    // rewarded ad; call `unlock` when the ad service reports it closed.
    static inline std::function<void(std::function<void()> unlock)> OfferLockedUnlock;
};
