#pragma once

#include "gameplay/core/BoosterType.h"

// One booster kind's effect, as BoosterManager activates it.
class IBooster {
public:
    virtual ~IBooster() = default;
    virtual BoosterType Type() const = 0;
    // Performs the effect. `isFree`: take none from the stock (for the kinds spent on use; the
    // level-start kinds are spent at the level's end whatever it says).
    virtual void Activate(bool isFree) = 0;
};
