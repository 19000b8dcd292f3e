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
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3 p = t->TransformPoint(corners[i]);
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
