#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Scales a root canvas to the screen. ScaleWithScreenSize works in the reference resolution
// (1080x1920 by default): the factor blends the width ratio and the height ratio logarithmically by
// matchWidthOrHeight (0: match the width, 1: match the height).
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float s);

    float ComputeScaleFactor(Vector2 screen) const;

private:
    void Reapply();
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 reference_{1080, 1920};
    float match_ = 0;
    float constantScale_ = 1;
};

}  // namespace engine
