/*
 * Casts a ray against the 2D colliders and draws the outcome as a debug line. The Ray overload
 * unpacks its ray into the other one, which does the work.
 */
#include "gameplay/core/PhysicsExtentsion.h"

#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/render/Debug.h"

engine::RaycastHit2D PhysicsExtentsion::RaycastAndDraw(const engine::Ray& ray, float maxDistance,
                                                       int32_t layerMask) {
    return RaycastAndDraw(ray.origin, ray.direction, maxDistance, layerMask);
}

engine::RaycastHit2D PhysicsExtentsion::RaycastAndDraw(engine::Vector3 origin, engine::Vector3 direction,
                                                       float maxDistance, int32_t layerMask) {
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    engine::RaycastHit2D hit;
    // A zero direction cannot be normalized, so no cast is made and the hit stays empty.
    if (length > 0)
        hit = engine::Physics2D::GetRayIntersection({origin, direction / length}, maxDistance, layerMask);
    if (hit) {
        // The unit direction is used because the cast measured its distance along it.
        const engine::Vector3 point = origin + direction / length * hit.distance;
        engine::Debug::DrawLine(origin, point, engine::Color{0, 0, 1, 1}, kDrawSeconds, false);
    } else {
        // An endless ray is drawn a long way rather than to infinity.
        const float drawn = std::isfinite(maxDistance) ? maxDistance : 10000.0f;
        // The direction keeps its own length here: (0, 0, 2) with a maxDistance of 5 draws 10
        // units.
        engine::Debug::DrawLine(origin, origin + direction * drawn, engine::Color{0, 1, 0, 1}, kDrawSeconds,
                                false);
    }
    return hit;
}
