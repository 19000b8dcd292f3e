/*
 * Derives a UI rectangle from its anchors, pivot, size delta and parent rectangle, and keeps local
 * positions in step when these change. Setters that alter the anchors, pivot or size delta pass
 * through ChangeKeepingAnchoredPosition, which moves the layout revision, restores the anchored
 * position and shifts the descendants. rect() caches its result per revision, so those fields must
 * not be written without moving it. Anchored positions are not stored but computed from the local
 * position on each read.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutRevision.h"
#include "engine/core/TypeCast.h"

namespace engine {

namespace {
// Each axis has its own fraction, since the pivot may differ in x and y.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Component* RectTransform::CloneInto(GameObject& target) const {
    RectTransform* copy = target.AddComponentCopy(*this);
    copy->SetLocalPosition(localPosition());
    copy->SetLocalRotation(localRotation());
    copy->SetLocalScale(localScale());
    return copy;
}

RectTransform* RectTransform::parentRectTransform() const {
    return TypeCast<RectTransform*>(parent());
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = parentRectTransform()) return p->rect();
    return {};
}

// A parent width of 400 with anchors 0 and 1 and a delta of -20 gives 380; with equal anchors the
// parent's size drops out and the delta is the size.
Vector2 RectTransform::SizeFor(const Rect& parentRect) const {
    return {parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The point in the parent's space from which the anchored position is measured. For a parent with
// x -200 and width 400, anchors at 0 give -200 and anchors at 0.5 give 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {parentRect.x + parentRect.width * t.x, parentRect.y + parentRect.height * t.y};
}

Rect RectTransform::rect() const {
    const std::uint64_t revision = LayoutRevision::Current();
    if (rect_.revision != revision) {
        // ParentRect calls the parent's rect(), so the walk upwards stops at the first ancestor
        // already worked out for this revision.
        Vector2 size = SizeFor(ParentRect());
        rect_.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        rect_.revision = revision;
    }
    return rect_.rect;
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    Vector2 ref = AnchorReference(ParentRect());
    return {lp.x - ref.x, lp.y - ref.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

// Inverse of anchoredPosition(): the reference point is added back, and the local z is kept.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 ref = AnchorReference(ParentRect());
    SetLocalPosition({ref.x + v.x, ref.y + v.y, localPosition().z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector2 ref = AnchorReference(ParentRect());
    SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    // With anchored x 50, size delta 100 and pivot 0.5, offsetMin.x is 0 and offsetMax.x is 100.
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

template <class F>
void RectTransform::ChangeKeepingAnchoredPosition(F&& change) {
    // The old rectangle and anchored position must be read before the change, as both are computed
    // from the fields it overwrites.
    Rect oldRect = rect();
    Vector2 ap = anchoredPosition();
    const Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_, sizeDelta = sizeDelta_;
    change();
    // The revision has to move before PropagateToChildren calls rect(); otherwise the cached old
    // rectangle would compare equal and the children would stay put. A change to the same values
    // leaves the other cached rectangles valid.
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_)
        LayoutRevision::Bump();
    SetAnchoredPosition(ap);
    PropagateToChildren(oldRect);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeKeepingAnchoredPosition([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeKeepingAnchoredPosition([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeKeepingAnchoredPosition([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeKeepingAnchoredPosition([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeKeepingAnchoredPosition([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 cur = offsetMin();
    // Moves the lower-left corner while the upper-right one stays. From offsets 0 and 100 with
    // pivot 0.5, setting 20 shrinks the delta to 80 and moves the anchored position from 50 to 60,
    // so the offsets become 20 and 100.
    Vector2 offset{v.x - cur.x, v.y - cur.y};
    Vector2 ap = anchoredPosition();
    ChangeKeepingAnchoredPosition([&] { sizeDelta_ = sizeDelta_ - offset; });
    SetAnchoredPosition({ap.x + offset.x * (1 - pivot_.x), ap.y + offset.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 cur = offsetMax();
    // Mirror of SetOffsetMin: the lower-left corner stays, so the pivot moves by its own fraction
    // of the growth. From offsets 0 and 100 with pivot 0.5, setting 120 gives a delta of 120 and
    // an anchored position of 60.
    Vector2 offset{v.x - cur.x, v.y - cur.y};
    Vector2 ap = anchoredPosition();
    ChangeKeepingAnchoredPosition([&] { sizeDelta_ = sizeDelta_ + offset; });
    SetAnchoredPosition({ap.x + offset.x * pivot_.x, ap.y + offset.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    Vector2 sd = sizeDelta_;
    // Solves SizeFor for the delta: size 300 under a parent 400 wide with anchors 0 and 1 needs a
    // delta of -100.
    if (axis == Axis::Horizontal)
        sd.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    // Only the axis of the edge is changed; anchors, size and position on the other axis carry
    // through.
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    (axis == 0 ? amin.x : amin.y) = anchorValue;
    (axis == 0 ? amax.x : amax.y) = anchorValue;
    (axis == 0 ? sd.x : sd.y) = size;
    SetAnchors(amin, amax);
    SetSizeDelta(sd);
    Vector2 ap = anchoredPosition();
    float p = axis == 0 ? pivot_.x : pivot_.y;
    // An inset of 10 with size 100 and pivot 0.5 puts the pivot at 60 from a left or bottom edge
    // and at -60 from a right or top one.
    float value = end ? -inset - size * (1 - p) : inset + size * p;
    (axis == 0 ? ap.x : ap.y) = value;
    SetAnchoredPosition(ap);
}

void RectTransform::PropagateToChildren(const Rect& oldRect) {
    Rect newRect = rect();
    // An unchanged rectangle ends the recursion, since nothing below it depends on anything else
    // that moved.
    if (oldRect == newRect) return;
    GameObject* self = gameObject();
    if (!self) return;
    for (const auto& child : self->Children()) {
        auto* crt = TypeCast<RectTransform*>(child->transform());
        if (!crt) continue;
        // The child's own rect() already follows the new parent, so its former rectangle is
        // rebuilt from oldRect; the recursive call needs it to compare and shift the
        // grandchildren.
        Vector2 oldSize = crt->SizeFor(oldRect);
        Rect childOld{-crt->pivot_.x * oldSize.x, -crt->pivot_.y * oldSize.y, oldSize.x, oldSize.y};
        Vector2 oldRef = crt->AnchorReference(oldRect);
        Vector2 newRef = crt->AnchorReference(newRect);
        Vector3 lp = crt->localPosition();
        // Moving by the shift of the reference point keeps the anchored position. If a parent with
        // pivot 0.5 grows from 200 to 400 wide, a child anchored at its right edge has its
        // reference go from 100 to 200 and moves by 100.
        crt->SetLocalPosition({lp.x + newRef.x - oldRef.x, lp.y + newRef.y - oldRef.y, lp.z});
        crt->PropagateToChildren(childOld);
    }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = TransformPoint(p);
    return c;
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    // All four corners are compared because under rotation any of them can be the extreme one; the
    // bounds are then larger than the rectangle itself.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space takes rotation and scale into account. The point borrows the
    // rectangle's own world z, as a screen point has none.
    Vector3 local = InverseTransformPoint({world.x, world.y, position().z});
    Rect r = rect();
    // Inclusive on every edge, so that a point on a shared border hits the top-most of two neighbours.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
