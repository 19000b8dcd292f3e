#pragma once

#include <functional>

#include "engine/math/Vector.h"

// The one-shot world effects that the shelf views play and the screens draw (BoardEffects): the
// flash of a match over a slot and the puff of smoke of a shelf that changes. The composition sets
// these; a hook that is not set plays nothing (a board shown without the screens).
struct BoardEffectHooks {
    static inline std::function<void(engine::Vector3 worldPosition)> PlayMatch;
    static inline std::function<void(engine::Vector3 worldPosition)> PlaySmoke;
};
