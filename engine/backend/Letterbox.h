#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Fits the game's canvas (screen pixels, origin bottom left) into an output of another size (pixels,
// origin top left), scaled evenly and centred, with bars on the sides that do not fit.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(Vector2 canvas, Vector2 output);

    float scale() const { return scale_; }
    // The canvas's place in the output (top-left origin).
    Rect viewport() const { return viewport_; }
    Vector2 canvas() const { return canvas_; }
    Vector2 output() const { return output_; }

    // A canvas point to output pixels.
    Vector2 ToOutput(Vector2 canvasPoint) const;
    // A canvas rectangle to output pixels (x, y of the top-left corner).
    Rect ToOutput(Rect canvasRect) const;
    // An output point (a mouse position) to canvas pixels; points on the bars lie outside the canvas.
    Vector2 ToCanvas(Vector2 outputPoint) const;

    // The whole output pixel where a canvas edge at x (or y, from the bottom) falls. Edges are taken
    // to 1/64 of a canvas pixel first, so two edges that meet in the canvas but differ by rounding
    // noise of the float arithmetic land on the same pixel: sprites that touch keep touching at any
    // scale, with no seam between them.
    int PixelEdgeX(float canvasX) const;
    int PixelEdgeY(float canvasY) const;

private:
    Vector2 canvas_{1080, 1920};
    Vector2 output_{1080, 1920};
    float scale_ = 1;
    Rect viewport_{0, 0, 1080, 1920};
};

}  // namespace engine
