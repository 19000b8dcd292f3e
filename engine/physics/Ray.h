#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half-line in the world.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
