/*
 * Moves a content rectangle inside a viewport by pointer drags, by the speed left after a drag, or
 * by a normalized position set from code. Edges are compared in the viewport's local space, and
 * all these ways end in SetContentAnchoredPosition, which holds disabled axes still and raises the
 * change event. During a drag LateUpdate samples the content's speed, and after the release it
 * uses that speed up.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Copies the settings only. Content, viewport, listeners, velocity and drag state start at their
// defaults, so the copy needs its own SetContent call.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_) {}

Component* ScrollRect::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return TypeCast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!v || !c) return {};
    auto corners = c->GetWorldCorners();
    // The box around all four converted corners also covers a content that is rotated or scaled
    // against the viewport.
    for (Vector3& corner : corners) corner = v->InverseTransformPoint(corner);
    const Rect bounds = Rect::Bounds(corners);
    const float x0 = bounds.xMin(), y0 = bounds.yMin(), x1 = bounds.xMax(), y1 = bounds.yMax();
    // A content smaller than the viewport counts as the viewport's size, placed by its pivot.
    Rect view = ViewBounds();
    Vector2 pivot = c->pivot();
    float w = x1 - x0, h = y1 - y0;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Example: a viewport from 0 to 100 and a content from 0 to 40 with pivot.x 0. The centre
    // moves from 20 by 60 * 0.5 to 50 and the width becomes 100, so the bounds are 0 to 100.
    if (view.width > w) {
        cx -= (view.width - w) * (pivot.x - 0.5f);
        w = view.width;
    }
    if (view.height > h) {
        cy -= (view.height - h) * (pivot.y - 0.5f);
        h = view.height;
    }
    return {cx - w / 2, cy - h / 2, w, h};
}

float ScrollRect::Normalized(int axis) const {
    Rect view = ViewBounds(), content = ContentBounds();
    float viewMin = axis == 0 ? view.xMin() : view.yMin();
    float contentMin = axis == 0 ? content.xMin() : content.yMin();
    float viewSize = axis == 0 ? view.width : view.height;
    float contentSize = axis == 0 ? content.width : content.height;
    // Nothing to scroll, and the division below would be by about zero, so the answer is just one
    // end or the other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With the viewport from 0 to 100 and the content from -150 to 150 this is 150 / 200 = 0.75.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect view = ViewBounds(), content = ContentBounds();
    float viewMin = axis == 0 ? view.xMin() : view.yMin();
    float contentMin = axis == 0 ? content.xMin() : content.yMin();
    float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    // The inverse of Normalized: 0.75 with 200 hidden puts the content's low edge 150 below the
    // viewport's.
    float target = viewMin - value * hidden;
    float delta = target - contentMin;
    if (std::fabs(delta) < 1e-4f) return;
    Vector2 ap = c->anchoredPosition();
    (axis == 0 ? ap.x : ap.y) += delta;
    SetContentAnchoredPosition(ap);
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_ = {};
}

// The correction to add once the content has moved by `delta`, so that no gap opens at an edge.
// With the viewport at 0 to 100 and the content at 0 to 300, a delta of 20 would leave a gap of
// 20, so the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Rect view = ViewBounds(), content = ContentBounds();
    if (horizontal_) {
        float mn = content.xMin() + delta.x, mx = content.xMax() + delta.x;
        if (mn > view.xMin())
            offset.x = view.xMin() - mn;
        else if (mx < view.xMax())
            offset.x = view.xMax() - mx;
    }
    if (vertical_) {
        float mn = content.yMin() + delta.y, mx = content.yMax() + delta.y;
        if (mx < view.yMax())
            offset.y = view.yMax() - mx;
        else if (mn > view.yMin())
            offset.y = view.yMin() - mn;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal_) position.x = cur.x;
    if (!vertical_) position.y = cur.y;
    // Listeners hear only of real moves, and the value they get is measured after the move.
    if (position == cur) return;
    c->SetAnchoredPosition(position);
    onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
    RectTransform* v = viewport();
    if (!v) return screen;
    Vector3 p = v->InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

// Pressing stops a gliding content at once, before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    // From the press, so the content follows the finger from where it went down.
    pointerStart_ = LocalCursor(data.pressPosition);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content_) return;
    Vector2 delta = LocalCursor(data.position) - pointerStart_;
    // Measured from the start of the drag, not from the last event, so clamping does not add up:
    // after pulling 30 past an edge, the pointer has to come back 30 before the content moves.
    Vector2 position = contentStart_ + delta;
    // CalculateOffset expects a step from where the content is now, hence the subtraction.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position + offset);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Without this, a move made while disabled could be read as speed in the first frame of a
    // later drag.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_ && dt > 0 && velocity_.SqrMagnitude() > 0) {
        Vector2 position = c->anchoredPosition();
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
        // a speed of 100 falls to 13.5.
        velocity_ = velocity_ * std::pow(decelerationRate_, dt);
        // Exponential decay never reaches zero, so speeds below 1 unit per second are cut off.
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        Vector2 step = velocity_ * dt;
        if (!inertia_) step = {}, velocity_ = {};
        Vector2 offset = CalculateOffset(step);
        if (offset.x != 0) velocity_.x = 0;
        if (offset.y != 0) velocity_.y = 0;
        SetContentAnchoredPosition(position + step + offset);
    }
    if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
        Vector2 now = c->anchoredPosition();
        Vector2 fresh = (now - prevPosition_) / dt;
        // Smooths the sampled speed: a frame of 0.02 s moves it 20% towards the newest value. The
        // cap at 1 keeps long frames from overshooting.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (fresh - velocity_) * k;
    }
    // Stored after any move above, so the next frame compares against where this one ended.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace engine
