#pragma once

#include <cstdint>
#include <functional>

#include "foundation/molvane/singleton/Singleton.h"

// The payout of a won level, when the player claims it: coins times the multiplier, the level's
// points as stars (doubled by the Star Adder), the stars as win-streak points and one spin point.
class WinPopupManager : public molvane::Singleton<WinPopupManager> {
public:
    // Pays the claim; `callback` (may be empty) gets the coins paid.
    void ClaimReward(int32_t multiplier, std::function<void(int32_t)> callback);
};
