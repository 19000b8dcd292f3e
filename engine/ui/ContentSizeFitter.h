#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayoutRevision.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own rectangle to its layout's min or preferred size (a list content that grows with its
// rows, a label that fits its text).
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    bool WantsUpdate() const override { return false; }

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m) { LayoutRevision::Set(fit_[0], m); }
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m) { LayoutRevision::Set(fit_[1], m); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
