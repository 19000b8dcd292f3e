#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;
class Canvas;
struct CanvasGraphic;

// Where a rectangle of a UI object lands on the screen: an axis-aligned rectangle in screen pixels,
// rotated by `rotation` degrees about `pivot` (0..1 in the rectangle), possibly mirrored.
struct ScreenPlacement {
    Rect rect;
    float rotation = 0;
    Vector2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
};

// Base of everything a canvas draws. The colour is the authored one; a control's transition tint
// multiplies it without changing it.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    bool WantsUpdate() const override { return false; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The canvas that draws this graphic (the nearest enabled one above it).
    Canvas* canvas() const;

    // Whether a screen point hits this graphic (inside its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;

    // Adds this graphic's draw commands to the frame.
    virtual void EmitTo(DrawList& out, const CanvasGraphic& state) const = 0;

    // The object's path from the scene root ("UIManager/Popup/LosePopup/OkButton").
    std::string OwnerPath() const;

    // The screen placement of a rectangle given in the local space of `rt`.
    static ScreenPlacement Place(const RectTransform& rt, const Rect& local);

protected:
    // Fills placement, colour, clip and owner of a command.
    void FillCommon(DrawCommand& cmd, const Rect& local, const CanvasGraphic& state) const;

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
