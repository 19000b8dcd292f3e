/*
 * Tests points against a box and computes its world bounds, with the box itself kept in its
 * object's local space. Point tests carry the world point inwards, so a turned or scaled box needs
 * no case of its own, while bounds carry the corners outwards.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
unsigned long NextSerial() {
    static unsigned long serial = 0;
    return ++serial;
}
}  // namespace

BoxCollider2D::BoxCollider2D() : serial_(NextSerial()) {}

// A copy takes a fresh serial, so it sorts after its source when queries tie.
BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Cloneable<BoxCollider2D>(other),
      size_(other.size_),
      offset_(other.offset_),
      isTrigger_(other.isTrigger_),
      serial_(NextSerial()) {}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    if (!t) return false;
    Vector3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
    float hx = size_.x / 2, hy = size_.y / 2;
    return local.x >= offset_.x - hx && local.x <= offset_.x + hx && local.y >= offset_.y - hy &&
           local.y <= offset_.y + hy;
}

Rect BoxCollider2D::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    float hx = size_.x / 2, hy = size_.y / 2;
    Vector3 corners[4] = {{offset_.x - hx, offset_.y - hy, 0},
                          {offset_.x - hx, offset_.y + hy, 0},
                          {offset_.x + hx, offset_.y + hy, 0},
                          {offset_.x + hx, offset_.y - hy, 0}};
    // Any corner can be the extreme one once the object is turned, so all four are transformed.
    for (Vector3& corner : corners) corner = t->TransformPoint(corner);
    return Rect::Bounds(corners);
}

}  // namespace engine
