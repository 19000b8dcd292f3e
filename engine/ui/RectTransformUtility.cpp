/*
 * Converts between screen points, rectangle space and world points by delegating to the
 * rectangle's transform or the camera.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                                                Vector2 screen) {
    if (!rect) return std::nullopt;
    // The screen point is taken to lie at the rectangle's world z. The result is not clipped, so
    // points outside the rectangle also give a value.
    Vector3 local = rect->InverseTransformPoint({screen.x, screen.y, rect->position().z});
    return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    return rect && rect->ContainsWorldPoint(screen);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
