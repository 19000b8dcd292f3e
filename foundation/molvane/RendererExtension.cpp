/*
 * Tests a sprite's world bounds against a box spanned by two opposite screen corners, one taken at
 * the near plane and the other at the far plane.
 */
#include "foundation/molvane/RendererExtension.h"

#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace molvane {

bool RendererExtension::IsVisibleFromCamera(const engine::SpriteRenderer* renderer,
                                            const engine::Camera* camera) {
    if (!renderer || !camera) return false;
    const engine::Rect bounds = renderer->WorldBounds();
    // The sprite counts as flat, with its position's z as its only depth.
    const float depth = renderer->transform()->position().z;
    // The corners are compared axis by axis, which presumes a view box aligned with the world axes
    // and low not above high.
    const engine::Vector3 low = camera->ScreenToWorldPoint({0, 0, camera->nearClipPlane()});
    const engine::Vector3 high =
        camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()), camera->farClipPlane()});
    // The six planes of the view: a box outside any one of them is not seen.
    return bounds.xMax() >= low.x && bounds.xMin() <= high.x && bounds.yMax() >= low.y &&
           bounds.yMin() <= high.y && depth >= low.z && depth <= high.z;
}

}  // namespace molvane
