#pragma once

#include "engine/math/Vector.h"

class BurstVFX;

// The board's one-shot effects in the world, which the shelf views play through BoardEffectHooks: the
// flash and sparks of a match over its slots, and the puff of smoke of a shelf that changes. Each
// effect removes itself when it has played.
struct BoardEffects {
    // Drawn above the shelves and their items.
    static constexpr int kSortingOrder = 300;

    static BurstVFX* PlayMatch(engine::Vector3 worldPosition);
    static BurstVFX* PlaySmoke(engine::Vector3 worldPosition);
};
