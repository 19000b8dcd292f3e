#pragma once

#include "engine/core/LayoutRevision.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite (or a plain coloured rectangle without one) filling its rectangle: stretched, nine-sliced
// by the sprite's border, or filled to a fraction (progress bars, radial timers).
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethodType { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s) { LayoutRevision::Set(sprite_, s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethodType fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethodType m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    // The rectangle actually drawn, in local space (smaller than the object's when preserving aspect).
    Rect DrawnRect() const;

    void EmitTo(DrawList& out, const CanvasGraphic& state) const override;

    float preferredWidth() const override { return sprite_ ? sprite_->pixelSize().x : 0; }
    float preferredHeight() const override { return sprite_ ? sprite_->pixelSize().y : 0; }
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

private:
    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethodType fillMethod_ = FillMethodType::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
