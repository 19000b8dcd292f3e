#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

// Spins an image endlessly about its z axis, one turn every rotateDuration seconds; disabling it
// stops the spin and puts the image back as it was.
class RotateCircleAnimation : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Image> image;
    float rotateDuration = 2;
    engine::Quaternion initialRotation;
    engine::TweenHandle rotateTween;
};
