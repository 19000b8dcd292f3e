#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// A Transform with a rectangle for the UI. The rectangle is placed relative to the parent's rectangle
// by two anchors (fractions of the parent), a pivot (the point of the rectangle at the local
// position) and a size delta (the size beyond what the anchors span):
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchoredPosition = localPosition - (parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot))
// The local position stays the source of truth (so tweens that move a transform work unchanged);
// when a rectangle changes size, its children keep their anchored positions and sizes deltas, so
// stretched children follow. A RectTransform whose parent has no rectangle sees a parent of size 0.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // A copy for a cloned object, local position, rotation and scale included.
    Component* CloneInto(GameObject& target) const override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // Setters keep the anchored position and the size delta, as the engine's do.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the size along one axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space: its minimum corner relative to the pivot, and its size.
    Rect rect() const;
    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners (screen pixels for a screen-space canvas).
    Rect WorldRect() const;
    // Whether a world point (screen pixel) lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's rectangle, or a zero rectangle when the parent has none.
    Rect ParentRect() const;
    RectTransform* parentRectTransform() const;

protected:
    void Changed() override {}

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 SizeFor(const Rect& parentRect) const;
    // Applies a change of this rectangle (from `oldRect`) to the children.
    void PropagateToChildren(const Rect& oldRect);
    // Runs `change` keeping the anchored position, then tells the children.
    template <class F>
    void ChangeKeepingAnchoredPosition(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // rect() as worked out at a layout revision: it depends only on the anchors, pivots and sizes of
    // this rectangle and those above it, and on the hierarchy, and every change to those moves the
    // revision. A copy works its own out again.
    struct RectCache {
        RectCache() = default;
        RectCache(const RectCache&) {}
        RectCache& operator=(const RectCache&) {
            revision = 0;
            return *this;
        }
        std::uint64_t revision = 0;
        Rect rect;
    };
    mutable RectCache rect_;
};

}  // namespace engine
