/*
 * Tracks the live SpriteRenderers, sorts the drawable ones and turns each into a draw command.
 * Constructors add the renderer to a shared list and the destructor takes it out, so the list's
 * plain pointers stay valid. InDrawOrder picks and sorts from that list; EmitTo then projects one
 * renderer's world bounds through a camera and adds a command to the DrawList.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& All() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
unsigned long NextSerial() {
    static unsigned long serial = 0;
    return ++serial;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : serial_(NextSerial()) {
    All().push_back(this);
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Cloneable<SpriteRenderer>(other),
      sprite_(other.sprite_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_),
      sortingLayerName_(other.sortingLayerName_),
      sortingLayerValue_(other.sortingLayerValue_),
      sortingOrder_(other.sortingOrder_),
      outline_(other.outline_),
      drawMode_(other.drawMode_),
      size_(other.size_),
      serial_(NextSerial()) {
    // A copy must register itself too. Its new serial puts it above its original when all else
    // ties.
    All().push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    auto& list = All();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    // Resolved against the layers as they are now. A later SetLayers does not renew the value, so
    // the layers must be set first.
    sortingLayerValue_ = SortingLayer::GetLayerValueFromName(name);
    sortingLayerName_ = std::move(name);
}

Rect SpriteRenderer::WorldBounds() const {
    Vector3 pos = transform()->position();
    Vector3 scale = transform()->lossyScale();
    Vector2 units = drawMode_ == DrawMode::Sliced ? size_ : (sprite_ ? sprite_->boundsSize() : Vector2{1, 1});
    float w = units.x * std::fabs(scale.x), h = units.y * std::fabs(scale.y);
    Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    // The position marks the pivot, not a corner. A 200x100 pixel sprite at 100 pixels per unit,
    // with scale (-2, 1), pivot (0.5, 0) and position (3, 0), gives w = 4, h = 1 and a corner at
    // (1, 0).
    return {pos.x - w * pivot.x, pos.y - h * pivot.y, w, h};
}

bool SpriteRenderer::DrawsBelow(const SpriteRenderer& a, const SpriteRenderer& b) {
    if (a.sortingLayerValue_ != b.sortingLayerValue_) return a.sortingLayerValue_ < b.sortingLayerValue_;
    if (a.sortingOrder_ != b.sortingOrder_) return a.sortingOrder_ < b.sortingOrder_;
    float za = a.transform()->position().z, zb = b.transform()->position().z;
    if (za != zb) return za > zb;  // farther from the camera (larger z) first
    return a.serial_ < b.serial_;
}

std::vector<const SpriteRenderer*> SpriteRenderer::InDrawOrder() {
    std::vector<const SpriteRenderer*> out;
    InDrawOrder(out);
    return out;
}

void SpriteRenderer::InDrawOrder(std::vector<const SpriteRenderer*>& out) {
    // Each renderer's key is read once, then the keys are sorted (the same order as DrawsBelow).
    struct Keyed {
        int layer, order;
        float z;
        unsigned long serial;
        const SpriteRenderer* renderer;
    };
    // Static so that its memory is reused between calls.
    static thread_local std::vector<Keyed> keyed;
    keyed.clear();
    for (SpriteRenderer* r : All())
        if (r->sprite_ && r->gameObject() && r->isActiveAndEnabled() && !r->IsPendingDestroy())
            keyed.push_back(
                {r->sortingLayerValue_, r->sortingOrder_, r->transform()->position().z, r->serial_, r});
    // Serials differ between renderers, so no two keys tie and std::sort, which is not stable,
    // still gives one fixed order.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther from the camera (larger z) first
        return a.serial < b.serial;
    });
    out.clear();
    for (const Keyed& k : keyed) out.push_back(k.renderer);
}

void SpriteRenderer::EmitTo(DrawList& out, const Camera& camera) const {
    if (!sprite_) return;
    Rect b = WorldBounds();
    // The bounds ignore rotation, so two corners suffice; the angle goes into the command
    // separately.
    Vector3 lo = camera.WorldToScreenPoint({b.xMin(), b.yMin(), 0});
    Vector3 hi = camera.WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    DrawCommand cmd = out.Recycled(DrawCommand::Kind::Sprite);
    cmd.rect = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    cmd.pivot = sprite_->pivot();
    Vector3 scale = transform()->lossyScale();
    // WorldBounds drops the sign of the scale, so it comes back here as mirroring; flipX on a
    // negative x scale cancels out.
    cmd.flipX = flipX_ != (scale.x < 0);
    cmd.flipY = flipY_ != (scale.y < 0);
    float angle = transform()->rotation().EulerAngles().z;
    // Angles within 0.001 of 0 or 360 become exactly 0, so 359.9995 is drawn unrotated.
    cmd.rotation = (std::fabs(angle) < 1e-3f || std::fabs(angle - 360) < 1e-3f) ? 0 : angle;
    cmd.color = color_;
    cmd.sprite = sprite_->path();
    // In simple mode the borders stay 0, which means a plain stretch.
    if (drawMode_ == DrawMode::Sliced) {
        Vector4 border = sprite_->border();
        cmd.borderLeft = border.x;
        cmd.borderBottom = border.y;
        cmd.borderRight = border.z;
        cmd.borderTop = border.w;
    }
    cmd.outline = outline_;
    cmd.overBars = SortingLayer::DrawsOverBars(sortingLayerValue_);
    cmd.owner = gameObject();
    out.Add(std::move(cmd));
}

}  // namespace engine
