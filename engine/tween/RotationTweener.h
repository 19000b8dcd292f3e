#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Fast: each angle takes the short way round (at most 180 degrees). FastBeyond360: the angles
// change by exactly end - start, so +360 on z makes one full turn.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

// A tween of Euler angles in degrees.
class RotationTweener : public Tweener<Vector3> {
public:
    RotationTweener(Getter getter, Setter setter, Vector3 endEuler, float duration, RotateMode mode)
        : Tweener<Vector3>(std::move(getter), std::move(setter), endEuler, duration), mode_(mode) {}

    RotateMode mode() const { return mode_; }

    // The angle in (-180, 180] that turns the same way as `degrees`.
    static float ShortestAngle(float degrees);

protected:
    void Startup() override;

private:
    RotateMode mode_;
};

}  // namespace engine
