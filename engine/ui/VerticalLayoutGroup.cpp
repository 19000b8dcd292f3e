/*
 * Passes axis 0 for the horizontal passes and 1 for the vertical ones to the shared base code,
 * with the same true flag, since the children form a column in both.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

Component* VerticalLayoutGroup::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs before the axis calculation, and only in this pass.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

}  // namespace engine
