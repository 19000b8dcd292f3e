#pragma once

#include <cstdint>
#include <functional>

#include "foundation/molvane/singleton/Singleton.h"

// The payout of a won level, when the player claims it: coins times the multiplier, the level's
// points as stars (doubled by the Star Adder), the stars as win-streak points and one spin point.
class WinPopupManager : public molvane::Singleton<WinPopupManager> {
public:
    // At the win: the base payout (coins once, the stars) is kept in the profile until the claim, so
    // that a game quit on the win popup pays it at the next start.
    void KeepUnclaimedPayout();
    // Pays the claim; `callback` (may be empty) gets the coins paid.
    void ClaimReward(int32_t multiplier, std::function<void(int32_t)> callback);
};
