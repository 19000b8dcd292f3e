/*
 * Cuts each angle's change to the shorter turn when a Fast tween starts.
 */
#include "engine/tween/RotationTweener.h"

#include <cmath>

namespace engine {

float RotationTweener::ShortestAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

void RotationTweener::Startup() {
    Tweener<Vector3>::Startup();
    if (mode_ == RotateMode::Fast) {
        change_ = {ShortestAngle(change_.x), ShortestAngle(change_.y), ShortestAngle(change_.z)};
        // From 350, a change of -340 becomes 20, so end_ becomes 370.
        end_ = start_ + change_;
    }
}

}  // namespace engine
