#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

// Pulses its object: on enable the scale jumps to scaleFrom and then goes to scaleTo and back over
// `duration` seconds, endlessly. Disabling does not stop it; enabling again restarts it from scaleFrom,
// and the pulse ends with the object.
class ScaleAnimation : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;

    engine::Vector3 scaleTo{1, 1, 1};
    engine::Vector3 scaleFrom{0.95f, 0.95f, 0.95f};
    float duration = 1;
    engine::TweenHandle pulse;
};
