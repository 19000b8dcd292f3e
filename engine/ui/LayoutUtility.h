#pragma once

namespace engine {

class RectTransform;

// The layout sizes of a rectangle, combined from every enabled ILayoutElement on its object: for each
// value the elements of the highest priority that say something (value >= 0) win, the largest of them
// counting. Min and preferred default to 0, flexible to 0; preferred is at least min.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
    static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
    static float GetFlexibleWidth(const RectTransform* rt) { return GetFlexibleSize(rt, 0); }
    static float GetFlexibleHeight(const RectTransform* rt) { return GetFlexibleSize(rt, 1); }
};

}  // namespace engine
