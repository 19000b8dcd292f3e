#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class BoxCollider2D;

// Queries against the enabled BoxCollider2Ds on active objects whose layer is in the mask.
//
// Order of the results of every query: first by distance along the ray (nearest first), then, for
// equal distances (a camera ray hits everything under the finger at its own depth; a point query has
// no distance), the collider whose object draws on top first: a SpriteRenderer on the collider's
// object (or, when it has none, on its nearest ancestor) by sorting layer, then sorting order, higher
// first; an object without any counts as "Default" order 0. Last, the collider made first comes
// first. A single-hit query returns the first of that order.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // A ray in the plane from `origin` along `direction` (normalised here), up to `distance`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int32_t layerMask = LayerMask::kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int32_t layerMask = LayerMask::kAllLayers);
    // A 3D ray (a camera's pick ray) against the 2D boxes, each at its object's depth.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                           int32_t layerMask = LayerMask::kAllLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                           int32_t layerMask = LayerMask::kAllLayers);
    // Fills at most results.size() hits; returns how many.
    static int GetRayIntersectionNonAlloc(const Ray& ray, std::vector<RaycastHit2D>& results,
                                          float distance = kInfinity,
                                          int32_t layerMask = LayerMask::kAllLayers);
    static BoxCollider2D* OverlapPoint(Vector2 point, int32_t layerMask = LayerMask::kAllLayers);
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point,
                                                       int32_t layerMask = LayerMask::kAllLayers);

private:
    static std::vector<BoxCollider2D*> Candidates(int32_t layerMask);
    static void Sort(std::vector<RaycastHit2D>& hits);
};

}  // namespace engine
