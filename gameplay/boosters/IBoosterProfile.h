#pragma once

#include <string>

#include "gameplay/core/BoosterType.h"

// What the boosters read and write of the player's profile: the booster stock, the coins and the
// stage. The player profile implements it; tests put a fake in.
class IBoosterProfile {
public:
    virtual ~IBoosterProfile() = default;
    virtual int GetBoosterTypeAmount(BoosterType type) const = 0;
    // Adds `amount` (negative to spend) to the saved count of the kind.
    virtual void ModifyBoosterTypeAmount(BoosterType type, int amount) = 0;
    // The stage the player is at (the next level to play).
    virtual int Stage() const = 0;
    virtual int Coin() const = 0;
    // Spends coins for the named purchase; false (nothing spent) when they are short.
    virtual bool SpendCoin(int amount, const std::string& reason) = 0;
};
