#pragma once

#include "engine/math/Vector.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine

namespace molvane {

class ScrollRectExtension {
public:
    // The normalised scroll position (each axis 0..1) that brings the centre of `child` (a rectangle
    // inside the content) to the middle of the visible area. An axis that cannot scroll (disabled,
    // or a content no larger than the viewport) keeps its current value.
    static engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect* scrollView,
                                                          const engine::RectTransform* child);
    // The same for a point of the content, measured from the content's lower-left corner.
    static engine::Vector2 CalculateFocusedScrollPosition(const engine::ScrollRect* scrollView,
                                                          engine::Vector2 focusPoint);
};

}  // namespace molvane
