#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit2D.h"

// A ray cast that also draws itself: the hit of a 3D ray against the 2D colliders (the engine's
// Physics2D ray intersection), and a development line for 1 s without depth test, blue from the origin
// to the hit point, or green along direction x maxDistance when nothing was hit.
class PhysicsExtentsion {
public:
    static engine::RaycastHit2D RaycastAndDraw(const engine::Ray& ray, float maxDistance, int32_t layerMask);
    static engine::RaycastHit2D RaycastAndDraw(engine::Vector3 origin, engine::Vector3 direction,
                                               float maxDistance, int32_t layerMask);
    static constexpr float kDrawSeconds = 1;
};
