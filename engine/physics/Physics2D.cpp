/*
 * Answers ray and point queries by testing candidate colliders one after another and sorting the
 * hits. Candidates filters by enabled state and layer, SegmentHits or OverlapPoint decides on a
 * box, and Sort fixes the order. The other queries are thin layers over RaycastAll and
 * GetRayIntersectionAll, so they share that filtering and order. Hits hold plain pointers and do
 * not own their colliders.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

namespace {
struct DrawKey {
    int layer = 0;
    int order = 0;
};
// Walks up from the collider's object and stops at the first object with a SpriteRenderer, so a
// renderer on the object itself beats one on a parent.
DrawKey KeyOf(const BoxCollider2D* c) {
    for (const GameObject* g = c->gameObject(); g; g = g->parent())
        if (const auto* r = g->GetComponent<SpriteRenderer>())
            return {r->sortingLayerValue(), r->sortingOrder()};
    return {};
}

// Segment [0, maxT] of p(t) = o + d t against the box, in the collider's local space.
bool SegmentHits(const BoxCollider2D* c, Vector2 origin, Vector2 dir, float maxDistance, float& tHit) {
    const Transform* t = c->transform();
    float z = t->position().z;
    Vector3 lo = t->InverseTransformPoint({origin.x, origin.y, z});
    // Subtracting two transformed points cancels the translation and leaves the local direction.
    // It is not normalised again, so t stays a world distance: under a scale of 2 the local
    // direction has length 0.5, and a point 1 local unit away is reached at t = 2.
    Vector3 lp = t->InverseTransformPoint({origin.x + dir.x, origin.y + dir.y, z});
    Vector2 ld{lp.x - lo.x, lp.y - lo.y};
    float hx = c->size().x / 2, hy = c->size().y / 2;
    float mn[2] = {c->offset().x - hx, c->offset().y - hy};
    float mx[2] = {c->offset().x + hx, c->offset().y + hy};
    float o[2] = {lo.x, lo.y}, d[2] = {ld.x, ld.y};
    float t0 = 0, t1 = maxDistance;
    for (int a = 0; a < 2; ++a) {
        // A segment parallel to this pair of sides is between them for its whole length or not at
        // all, and dividing by d would fail here.
        if (std::fabs(d[a]) < 1e-12f) {
            if (o[a] < mn[a] || o[a] > mx[a]) return false;
            continue;
        }
        float ta = (mn[a] - o[a]) / d[a], tb = (mx[a] - o[a]) / d[a];
        // A negative direction meets the far side first, so the two are swapped to keep ta as the
        // entry.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // The segment is inside the box only while it is between both pairs of sides. From (-3, 0)
        // along +x, a unit box at the origin gives ta = 2.5 and tb = 3.5, so tHit is 2.5. A start
        // inside the box leaves t0 at 0.
        if (t0 > t1) return false;
    }
    tHit = t0;
    return true;
}
}  // namespace

std::vector<BoxCollider2D*> Physics2D::Candidates(int32_t layerMask) {
    std::vector<BoxCollider2D*> out;
    LayerMask mask(layerMask);
    for (BoxCollider2D* c : Scene::Active().FindObjectsOfType<BoxCollider2D>())
        if (c->enabled() && mask.Contains(c->gameObject()->layer())) out.push_back(c);
    return out;
}

void Physics2D::Sort(std::vector<RaycastHit2D>& hits) {
    // Draw keys are looked up only when distances tie. The serial settles the remaining ties, so
    // the result does not depend on the order in which the scene lists colliders.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        DrawKey ka = KeyOf(a.collider), kb = KeyOf(b.collider);
        if (ka.layer != kb.layer) return ka.layer > kb.layer;
        if (ka.order != kb.order) return ka.order > kb.order;
        return a.collider->serial() < b.collider->serial();
    });
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A unit direction makes t a distance in world units.
    Vector2 dir = len > 1e-12f ? direction / len : Vector2{};
    if (distance < 0) distance = 0;
    float maxT = std::isinf(distance) ? 1e30f : distance;
    for (BoxCollider2D* c : Candidates(layerMask)) {
        float t = 0;
        // A direction too short to normalise turns the query into a point test at the origin, with
        // distance 0.
        if (len <= 1e-12f) {
            if (!c->OverlapPoint(origin)) continue;
        } else if (!SegmentHits(c, origin, dir, maxT, t)) {
            continue;
        }
        RaycastHit2D h;
        h.collider = c;
        h.distance = t;
        h.point = origin + dir * t;
        // A hit at 2.5 of 10 gives 0.25. Infinite and zero distances give 0, which also avoids
        // dividing 0 by 0.
        h.fraction = std::isinf(distance) || distance == 0 ? 0 : t / distance;
        hits.push_back(h);
    }
    Sort(hits);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance,
                                                           int32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    for (BoxCollider2D* c : Candidates(layerMask)) {
        float z = c->transform()->position().z;
        Vector2 point;
        float t = 0;
        if (std::fabs(ray.direction.z) < 1e-12f) {
            // A ray in a plane of constant depth meets a box only at that depth.
            if (std::fabs(ray.origin.z - z) > 1e-4f) continue;
            // Within the plane this is an ordinary 2D ray, so it is normalised by its x and y
            // alone.
            float tt = 0;
            Vector2 d{ray.direction.x, ray.direction.y};
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len <= 1e-12f || !SegmentHits(c, {ray.origin.x, ray.origin.y}, d / len,
                                              std::isinf(distance) ? 1e30f : distance, tt))
                continue;
            t = tt;
            point = Vector2{ray.origin.x, ray.origin.y} + d / len * tt;
        } else {
            // Solves for where the ray reaches the box's depth: from z = -10 with direction z = 1,
            // a box at z = 0 gives t = 10. t counts lengths of ray.direction, which is a distance
            // when that has unit length.
            t = (z - ray.origin.z) / ray.direction.z;
            if (t < 0 || t > distance) continue;
            Vector3 p = ray.GetPoint(t);
            point = {p.x, p.y};
            if (!c->OverlapPoint(point)) continue;
        }
        RaycastHit2D h;
        h.collider = c;
        h.point = point;
        h.distance = t;
        h.fraction = std::isinf(distance) || distance == 0 ? 0 : t / distance;
        hits.push_back(h);
    }
    Sort(hits);
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int32_t layerMask) {
    auto hits = GetRayIntersectionAll(ray, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

int Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, std::vector<RaycastHit2D>& results, float distance,
                                          int32_t layerMask) {
    auto hits = GetRayIntersectionAll(ray, distance, layerMask);
    // The size of results is its capacity. It is not resized, and entries past the returned count
    // keep their old contents.
    size_t n = std::min(hits.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = hits[i];
    return static_cast<int>(n);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
    std::vector<BoxCollider2D*> out;
    // The zero direction selects the point test in RaycastAll. Every distance is then 0, so draw
    // order and serial alone decide the order.
    for (const RaycastHit2D& h : RaycastAll(point, {0, 0}, 0, layerMask)) out.push_back(h.collider);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
