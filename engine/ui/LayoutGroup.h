#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayoutRevision.h"
#include "engine/render/DrawList.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the layout groups: places the active children that do not ignore layout inside its own
// rectangle minus the padding, aligned by childAlignment. Children are anchored at the group's
// upper-left corner and positioned from there (x to the right, y downwards).
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    bool WantsUpdate() const override { return false; }

    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset p) { LayoutRevision::Set(padding_, p); }
    TextAlign childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAlign a) { LayoutRevision::Set(childAlignment_, a); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children the group places, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    RectTransform* rectTransform() const;

protected:
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    RectOffset padding_;
    TextAlign childAlignment_ = TextAlign::UpperLeft;
};

}  // namespace engine
