#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// Draws a sprite in the world at its object's position, sized by the sprite (pixels / pixels per
// unit) times the object's scale, or by `size` in sliced mode. World sprites draw by sorting layer
// (in the order of SortingLayer), then sortingOrder, then depth (farther first), then the order the
// renderers were made.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    enum class DrawMode { Simple = 0, Sliced = 1 };

    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    bool WantsUpdate() const override { return false; }

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s) { sprite_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return sortingLayerValue_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool outline() const { return outline_; }
    void SetOutline(bool v) { outline_ = v; }
    DrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode m) { drawMode_ = m; }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }

    // Bounds in world units (x, y; ignoring rotation).
    Rect WorldBounds() const;
    // Creation order, for stable sorting.
    unsigned long serial() const { return serial_; }

    void EmitTo(DrawList& out, const Camera& camera) const;

    // Every active renderer with a sprite, in draw order (bottom first).
    static std::vector<const SpriteRenderer*> InDrawOrder();
    // The same into `out` (emptied first), keeping its memory.
    static void InDrawOrder(std::vector<const SpriteRenderer*>& out);
    // True when `a` draws below `b`.
    static bool DrawsBelow(const SpriteRenderer& a, const SpriteRenderer& b);

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    int sortingOrder_ = 0;
    bool outline_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{1, 1};
    unsigned long serial_ = 0;
};

}  // namespace engine
