#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
class Camera;

// Conversions between screen points, world points and rectangles. Screen-space canvases are in
// screen pixels already, so their world points are screen points.
class RectTransformUtility {
public:
    // The screen point in the local space of `rect` (relative to its pivot).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                     Vector2 screen);
    // Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
    // A world point as seen on the screen: through the camera when given (world sprites), else as is.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace engine
