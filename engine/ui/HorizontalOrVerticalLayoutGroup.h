#pragma once

#include "engine/core/LayoutRevision.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in a row (horizontal) or a column (vertical) with spacing between them. With
// child control a child's size along an axis comes from its layout sizes (min, preferred, flexible),
// otherwise it keeps its own; force expand makes every child flexible along that axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float spacing() const { return spacing_; }
    void SetSpacing(float s) { LayoutRevision::Set(spacing_, s); }
    bool childControlWidth() const { return controlSize_[0]; }
    void SetChildControlWidth(bool v) { LayoutRevision::Set(controlSize_[0], v); }
    bool childControlHeight() const { return controlSize_[1]; }
    void SetChildControlHeight(bool v) { LayoutRevision::Set(controlSize_[1], v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { LayoutRevision::Set(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { LayoutRevision::Set(forceExpand_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { LayoutRevision::Set(reverse_, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    bool reverse_ = false;
};

}  // namespace engine
