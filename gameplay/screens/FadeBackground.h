#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

// The dark backdrop of a popup. Both fades run on real time, so a popup over a paused game (time
// scale 0) still shows and clears its backdrop.
class FadeBackground : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Image> blackBG;

    static constexpr float kShownAlpha = 0.96f;
    static constexpr float kFadeDownSeconds = 0.15f;

    // Clear, then shown at once.
    void FadeUp();
    // Back to clear over 0.15 s.
    void FadeDown();

private:
    void FadeTo(float alpha, float duration);
    engine::TweenHandle _fade;
};
