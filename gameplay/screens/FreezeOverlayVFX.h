#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

// The freeze overlay: the screen's edges frosted and snowflakes drifting down over the board,
// swaying and turning, for as long as the Freeze booster stops the countdown. It fades in when it
// is shown, fades out over its last moment and hides itself when its time is up (the booster's end
// also hides it). It runs on game time, as the freeze does, so both stand still together.
class FreezeOverlayVFX : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr float kFadeOutSeconds = 0.6f;

    // Set by the template.
    engine::Ref<engine::CanvasGroup> group;
    std::vector<engine::Ref<engine::RectTransform>> flakes;
    // Seconds the overlay stays once shown: the freeze's length.
    float lifetime = 0;
    // The reference canvas the flakes drift over.
    engine::Vector2 area{1080, 1920};

    void OnEnable() override;
    void Update() override;

    // Seconds left before the overlay hides itself (0 while hidden).
    float Remaining() const;
    // Where flake i is `seconds` after the overlay was shown (anchored position in `area`) and its
    // turn in degrees: each flake falls at its own speed, sways, and comes back in at the top.
    engine::Vector3 FlakeAt(int i, float seconds) const;

private:
    void Place(float seconds);

    float _elapsed = 0;
};
