/*
 * Supplies the shared steps of a layout group: gather the children to place, store the sizes
 * reported per axis, and turn a computed position into a child's anchors, size and anchored
 * position. CollectChildren refills rectChildren_ in the horizontal input pass, so the list is
 * only as fresh as that pass. Axis 0 is horizontal; the other axis is vertical with positions
 * counted downwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the settings are copied. The child list starts empty because its pointers refer to the
// source's children, and the totals start at zero.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

RectTransform* LayoutGroup::rectTransform() const {
    return TypeCast<RectTransform*>(transform());
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    GameObject* self = gameObject();
    if (!self) return;
    for (const auto& child : self->Children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        auto* rt = TypeCast<RectTransform*>(child->transform());
        if (!rt) continue;
        bool ignore = false;
        // One enabled ignorer that says so is enough to leave the child out; a disabled one has no
        // say.
        for (const auto& c : child->Components())
            if (auto* ig = TypeCast<const ILayoutIgnorer*>(c.get()))
                if (c->enabled() && ig->ignoreLayout()) ignore = true;
        if (!ignore) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // The alignment value is read as row * 3 + column, so 5 gives 2 * 0.5 = 1 horizontally and 1 *
    // 0.5 = 0.5 vertically.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float surplus = available - required;
    // With width 200, left and right padding 10 and required space 100, the surplus is 80;
    // centred, the content starts at 10 + 40 = 50. Content that is too large makes the surplus
    // negative, which moves a centred start back.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // With both anchors on one point the size delta is the size itself, which the next step relies
    // on.
    if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1})
        child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    if (sd != child->sizeDelta()) child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child->SetAnchoredPosition(ap);
}

}  // namespace engine
