/*
 * Turns an image's settings into one sprite draw command. EmitTo takes the rectangle from
 * DrawnRect, lets FillCommon set the shared fields, and then adds the border or fill data that the
 * image type needs.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Bringing the anchors together makes the size delta equal the full size; with stretched
    // anchors it would be added to the parent's span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->pixelSize());
}

Rect Image::DrawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect_ || !sprite_ || (type_ != Type::Simple && type_ != Type::Filled)) return r;
    Vector2 size = sprite_->pixelSize();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size.x / size.y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // The sprite is shrunk on one side, and the pivot divides the space left over. A square sprite
    // in a 200 by 100 rectangle is drawn 100 wide, moved right by 50 for a pivot of 0.5.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::EmitTo(DrawList& out, const CanvasGraphic& state) const {
    if (type_ == Type::Filled && fillAmount_ <= 0) return;
    DrawCommand cmd = out.Recycled(DrawCommand::Kind::Sprite);
    FillCommon(cmd, DrawnRect(), state);
    if (sprite_) {
        cmd.sprite = sprite_->path();
        if (type_ == Type::Sliced || type_ == Type::Tiled) {
            Vector4 b = sprite_->border();
            cmd.borderLeft = b.x;
            cmd.borderBottom = b.y;
            cmd.borderRight = b.z;
            cmd.borderTop = b.w;
        }
    }
    if (type_ == Type::Filled) {
        switch (fillMethod_) {
            case FillMethodType::Horizontal:
                cmd.fill = FillMethod::Horizontal;
                break;
            case FillMethodType::Vertical:
                cmd.fill = FillMethod::Vertical;
                break;
            default:
                cmd.fill = FillMethod::Radial360;
                break;
        }
        cmd.fillOrigin = fillOrigin_;
        cmd.fillAmount = fillAmount_;
        cmd.fillClockwise = fillClockwise_;
    }
    out.Add(std::move(cmd));
}

}  // namespace engine
