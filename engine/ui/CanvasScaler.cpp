/*
 * Turns the screen size into one scale for a root canvas. Each setter stores its value and calls
 * Reapply, which has the canvas apply the screen again; on an inactive scaler the value just waits
 * for OnEnable.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0 ? constantScale_ : 1;
    // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / reference_.x;
    float rh = screen.y / reference_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float m = std::clamp(match_, 0.0f, 1.0f);
    float logW = std::log2(rw), logH = std::log2(rh);
    // Blending logarithms makes doubling and halving cancel out: rw 2, rh 0.5 and m 0.5 give 2^0 =
    // 1, where a plain average gives 1.25.
    return std::pow(2.0f, logW + (logH - logW) * m);
}

void CanvasScaler::OnEnable() {
    Reapply();
}

void CanvasScaler::Reapply() {
    if (!isActiveAndEnabled()) return;
    if (Canvas* c = GetComponent<Canvas>())
        if (c->isRootCanvas()) c->ApplyScreen();
}

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    Reapply();
}
void CanvasScaler::SetReferenceResolution(Vector2 r) {
    reference_ = r;
    Reapply();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = m;
    Reapply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Reapply();
}
void CanvasScaler::SetScaleFactor(float s) {
    constantScale_ = s;
    Reapply();
}

}  // namespace engine
