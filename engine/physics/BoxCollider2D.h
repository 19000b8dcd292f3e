#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// A box for picking, in its object's local space (offset and size in local units), on the layer of
// its GameObject. Only enabled colliders on active objects take part in queries.
class BoxCollider2D : public Cloneable<BoxCollider2D> {
public:
    BoxCollider2D();
    BoxCollider2D(const BoxCollider2D& other);

    bool WantsUpdate() const override { return false; }

    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o) { offset_ = o; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool v) { isTrigger_ = v; }

    // Whether the world point (x, y) lies inside the box (edges included).
    bool OverlapPoint(Vector2 world) const;
    // Axis-aligned world bounds.
    Rect bounds() const;
    // Creation order, for stable query results.
    unsigned long serial() const { return serial_; }

private:
    Vector2 size_{1, 1};
    Vector2 offset_{0, 0};
    bool isTrigger_ = false;
    unsigned long serial_;
};

}  // namespace engine
