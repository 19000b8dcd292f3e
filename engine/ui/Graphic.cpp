/*
 * Gives graphics their shared hit test, canvas lookup and draw setup. FillCommon has Place turn
 * the local rectangle into a screen rectangle with pivot, flips and rotation, then adds colour,
 * clip and owner to the command.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return TypeCast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    // Starts at the object itself and skips disabled canvases; null means that none encloses it.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = Canvas::EnabledOn(g)) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(screen);
}

std::string Graphic::OwnerPath() const {
    return DrawOwner(gameObject()).str();
}

ScreenPlacement Graphic::Place(const RectTransform& rt, const Rect& local) {
    ScreenPlacement p;
    Vector3 origin = rt.TransformPoint({0, 0, 0});
    Vector3 s = rt.lossyScale();
    float w = local.width * std::fabs(s.x), h = local.height * std::fabs(s.y);
    // The pivot is the origin's fraction of the rectangle: x -30 and width 100 give 0.3. An empty
    // side uses the middle to avoid dividing by zero.
    float px = local.width != 0 ? -local.x / local.width : 0.5f;
    float py = local.height != 0 ? -local.y / local.height : 0.5f;
    p.flipX = s.x < 0;
    p.flipY = s.y < 0;
    // Mirroring swaps the sides around the origin, so 0.3 becomes 0.7.
    if (p.flipX) px = 1 - px;
    if (p.flipY) py = 1 - py;
    p.rect = {origin.x - px * w, origin.y - py * h, w, h};
    p.pivot = {px, py};
    float angle = rt.rotation().EulerAngles().z;
    // Rounding can leave 359.9995 for an unrotated object; that counts as 0.
    if (std::fabs(angle) < 1e-3f || std::fabs(angle - 360.0f) < 1e-3f) angle = 0;
    p.rotation = angle;
    return p;
}

void Graphic::FillCommon(DrawCommand& cmd, const Rect& local, const CanvasGraphic& state) const {
    if (const RectTransform* rt = rectTransform()) {
        ScreenPlacement p = Place(*rt, local);
        cmd.rect = p.rect;
        cmd.rotation = p.rotation;
        cmd.pivot = p.pivot;
        cmd.flipX = p.flipX;
        cmd.flipY = p.flipY;
    }
    Color c = color_ * tint_;
    c.a *= state.alpha;
    cmd.color = c;
    cmd.clipped = state.clipped;
    cmd.clip = state.clip;
    cmd.owner = gameObject();
}

}  // namespace engine
