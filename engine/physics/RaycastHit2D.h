#pragma once

#include "engine/math/Vector.h"

namespace engine {

class BoxCollider2D;
class Transform;

// One hit of a 2D query. Reads as false when nothing was hit.
struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

}  // namespace engine
