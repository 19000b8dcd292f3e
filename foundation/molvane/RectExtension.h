#pragma once

#include "engine/math/Rect.h"

namespace molvane {

class RectExtension {
public:
    // False when one rectangle lies wholly above, below, left or right of the other; rectangles
    // that only touch intersect.
    static bool Intersects(const engine::Rect& thisRectangle, const engine::Rect& otherRectangle) {
        return !(
            otherRectangle.xMax() < thisRectangle.xMin() || otherRectangle.xMin() > thisRectangle.xMax() ||
            otherRectangle.yMax() < thisRectangle.yMin() || otherRectangle.yMin() > thisRectangle.yMax());
    }
};

}  // namespace molvane
