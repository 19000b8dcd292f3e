/*
 * Maps points between a canvas whose y grows upwards and an output whose y grows downwards. The
 * constructor settles one scale and one centred viewport, and each conversion uses that pair, so
 * ToCanvas undoes ToOutput up to rounding.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(Vector2 canvas, Vector2 output) : canvas_(canvas), output_(output) {
    // Falling back to a scale of 1 for an empty size keeps ToCanvas from dividing by zero.
    if (canvas.x <= 0 || canvas.y <= 0 || output.x <= 0 || output.y <= 0) {
        scale_ = 1;
        viewport_ = {0, 0, canvas.x, canvas.y};
        return;
    }
    // A 1080x1920 canvas in a 1920x1080 output gets scale 0.5625, size 607.5x1080 and side bars of
    // 656.25.
    scale_ = std::min(output.x / canvas.x, output.y / canvas.y);
    float w = canvas.x * scale_, h = canvas.y * scale_;
    viewport_ = {(output.x - w) / 2, (output.y - h) / 2, w, h};
}

Vector2 Letterbox::ToOutput(Vector2 p) const {
    return {viewport_.x + p.x * scale_, viewport_.y + (canvas_.y - p.y) * scale_};
}

Rect Letterbox::ToOutput(Rect r) const {
    Vector2 topLeft = ToOutput(Vector2{r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vector2 Letterbox::ToCanvas(Vector2 p) const {
    return {(p.x - viewport_.x) / scale_, canvas_.y - (p.y - viewport_.y) / scale_};
}

namespace {
double Snapped(float canvas) {
    return std::round(static_cast<double>(canvas) * 64) / 64;
}
}  // namespace

int Letterbox::PixelEdgeX(float canvasX) const {
    return static_cast<int>(std::lround(viewport_.x + Snapped(canvasX) * scale_));
}

int Letterbox::PixelEdgeY(float canvasY) const {
    return static_cast<int>(std::lround(viewport_.y + (canvas_.y - Snapped(canvasY)) * scale_));
}

}  // namespace engine
