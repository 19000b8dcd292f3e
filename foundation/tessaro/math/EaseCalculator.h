#pragma once

#include "engine/math/Vector.h"
#include "foundation/tessaro/math/EaseType.h"

namespace tessaro {

// Maps a linear progress onto an easing curve and interpolates numbers and vectors along it. The
// curves themselves are the engine's (engine::EvaluateEase), so tweens and these helpers agree.
class EaseCalculator {
public:
    EaseCalculator() = delete;

    // The eased progress. percentTime is expected in 0..1 but is not clamped; a type outside 2..31
    // returns it unchanged.
    static float CalculatorProgress(float percentTime, EaseType easeType);

    // from + (to - from) * eased(clamp01(progress / time)); `time` is the length of the move and
    // must be positive, `progress` the time elapsed in it.
    static float GetValue(float from, float to, float time, float progress, EaseType ease);
    // from + (to - from) * eased(clamp01(percentTime)).
    static float GetValue(float from, float to, float percentTime, EaseType ease);
    // GetValue per component, with the progress eased once.
    static engine::Vector3 GetVector3Value(engine::Vector3 from, engine::Vector3 to, float time,
                                           float progress, EaseType ease);

    static float EaseInSine(float progress);
    static float EaseOutSine(float progress);
    static float EaseInOutSine(float progress);
    static float EaseInQuad(float progress);
    static float EaseOutQuad(float progress);
    static float EaseInOutQuad(float progress);
    static float EaseInCubic(float progress);
    static float EaseOutCubic(float progress);
    static float EaseInOutCubic(float progress);
    static float EaseInQuart(float progress);
    static float EaseOutQuart(float progress);
    static float EaseInOutQuart(float progress);
    static float EaseInQuint(float progress);
    static float EaseOutQuint(float progress);
    static float EaseInOutQuint(float progress);
    static float EaseInExpo(float progress);
    static float EaseOutExpo(float progress);
    static float EaseInOutExpo(float progress);
    static float EaseInCirc(float progress);
    static float EaseOutCirc(float progress);
    static float EaseInOutCirc(float progress);
    static float EaseInElastic(float progress);
    static float EaseOutElastic(float progress);
    static float EaseInOutElastic(float progress);
    static float EaseInBack(float progress);
    static float EaseOutBack(float progress);
    static float EaseInOutBack(float progress);
    static float EaseInBounce(float progress);
    static float EaseOutBounce(float progress);
    static float EaseInOutBounce(float progress);
};

}  // namespace tessaro
