/*
 * Keeps a value in step with a fill, a handle and the pointer. Pointer input becomes a fraction of
 * the track in UpdateFromPointer and passes through SetNormalizedValue and SetValue to Set, which
 * clamps, stores, redraws and then notifies. UpdateVisuals goes the other way, from value to
 * anchors, so both must treat direction_ alike.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// UIEvent cannot be copied, so the copy starts with no listeners; the fill and handle references
// start empty as well.
Slider::Slider(const Slider& other)
    : Selectable(other),
      min_(other.min_),
      max_(other.max_),
      value_(other.value_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_) {}

Component* Slider::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Accepts min_ above max_, so a slider can run backwards: with 10 and 0, a value of 12 becomes
    // 10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Needed although Set redraws: Set returns early when the value is unchanged, yet its fraction
    // has moved. A value of 5 in 0 to 10 sits at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    float t = (value_ - min_) / (max_ - min_);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    SetValue(min_ + (max_ - min_) * v);
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = Ref<RectTransform>(rt);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = Ref<RectTransform>(rt);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // An unchanged value neither redraws nor notifies, so a listener that writes the same value
    // back does not loop.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (RectTransform* f = fill_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float& lo = vertical ? amin.y : amin.x;
        float& hi = vertical ? amax.y : amax.x;
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (reversed)
            lo = 1 - t;
        else
            hi = t;
        f->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float pos = reversed ? 1 - t : t;
        (vertical ? amin.y : amin.x) = pos;
        (vertical ? amax.y : amax.x) = pos;
        h->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    RectTransform* area = handle_ ? handle_->parentRectTransform() : nullptr;
    if (!area && fill_) area = fill_->parentRectTransform();
    if (!area) area = TypeCast<RectTransform*>(transform());
    if (!area) return;
    Vector3 local = area->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = area->rect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Measured from the rectangle's own edge: with r.x at -50, a width of 200 and the pointer at
    // local 0, t is 0.25.
    float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base handler's own check only ends that handler, so it is repeated here.
    if (!IsInteractable()) return;
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    UpdateFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace engine
