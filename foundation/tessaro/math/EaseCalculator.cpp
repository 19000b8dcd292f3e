/*
 * Blends floats and vectors along easing curves, with the curves themselves computed by
 * engine::EvaluateEase. GetValue and GetVector3Value limit the elapsed share to 0..1, ease it
 * through CalculatorProgress and use the result as the blend factor. CalculatorProgress and the
 * functions for single curves hand their input to the engine without limiting it. Nothing is
 * stored between calls.
 */
#include "foundation/tessaro/math/EaseCalculator.h"

#include "engine/tween/Easing.h"

namespace tessaro {

namespace {

// EaseType and engine::Ease share their numbering, so a type converts by value.
static_assert(static_cast<int>(EaseType::Unset) == static_cast<int>(engine::Ease::Unset));
// These checks compare chosen names only: a differing number for one of them stops the build,
// while the other names are not compared. Keep both enums in step when changing either.
static_assert(static_cast<int>(EaseType::InSine) == static_cast<int>(engine::Ease::InSine));
static_assert(static_cast<int>(EaseType::InOutQuint) == static_cast<int>(engine::Ease::InOutQuint));
static_assert(static_cast<int>(EaseType::InElastic) == static_cast<int>(engine::Ease::InElastic));
static_assert(static_cast<int>(EaseType::InOutBounce) == static_cast<int>(engine::Ease::InOutBounce));
static_assert(static_cast<int>(EaseType::InOutFlash) == static_cast<int>(engine::Ease::InOutFlash));

float Eased(float t, EaseType type) {
    return engine::EvaluateEase(static_cast<engine::Ease>(type), t);
}

}  // namespace

// Does not clamp; a caller that may run past the end has to limit percentTime first.
float EaseCalculator::CalculatorProgress(float percentTime, EaseType easeType) {
    return Eased(percentTime, easeType);
}

// time divides progress, so it must not be zero. From 10 to 20 with time 2 and progress 1 the
// share is 0.5, and an eased value of 0.5 gives 15. Only the share is clamped, not the result, so
// a curve that overshoots can pass from or to.
float EaseCalculator::GetValue(float from, float to, float time, float progress, EaseType ease) {
    return from + (to - from) * CalculatorProgress(engine::mathf::Clamp01(progress / time), ease);
}

// For callers that already have the elapsed share; it needs no duration and divides by nothing.
float EaseCalculator::GetValue(float from, float to, float percentTime, EaseType ease) {
    return from + (to - from) * CalculatorProgress(engine::mathf::Clamp01(percentTime), ease);
}

engine::Vector3 EaseCalculator::GetVector3Value(engine::Vector3 from, engine::Vector3 to, float time,
                                                float progress, EaseType ease) {
    // Eased once for all three axes, so the point stays on the straight line through from and to.
    float e = CalculatorProgress(engine::mathf::Clamp01(progress / time), ease);
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, from.z + (to.z - from.z) * e};
}

// This and the following functions fix the curve and pass p on as it is.
float EaseCalculator::EaseInSine(float p) {
    return Eased(p, EaseType::InSine);
}
float EaseCalculator::EaseOutSine(float p) {
    return Eased(p, EaseType::OutSine);
}
float EaseCalculator::EaseInOutSine(float p) {
    return Eased(p, EaseType::InOutSine);
}
float EaseCalculator::EaseInQuad(float p) {
    return Eased(p, EaseType::InQuad);
}
float EaseCalculator::EaseOutQuad(float p) {
    return Eased(p, EaseType::OutQuad);
}
float EaseCalculator::EaseInOutQuad(float p) {
    return Eased(p, EaseType::InOutQuad);
}
float EaseCalculator::EaseInCubic(float p) {
    return Eased(p, EaseType::InCubic);
}
float EaseCalculator::EaseOutCubic(float p) {
    return Eased(p, EaseType::OutCubic);
}
float EaseCalculator::EaseInOutCubic(float p) {
    return Eased(p, EaseType::InOutCubic);
}
float EaseCalculator::EaseInQuart(float p) {
    return Eased(p, EaseType::InQuart);
}
float EaseCalculator::EaseOutQuart(float p) {
    return Eased(p, EaseType::OutQuart);
}
float EaseCalculator::EaseInOutQuart(float p) {
    return Eased(p, EaseType::InOutQuart);
}
float EaseCalculator::EaseInQuint(float p) {
    return Eased(p, EaseType::InQuint);
}
float EaseCalculator::EaseOutQuint(float p) {
    return Eased(p, EaseType::OutQuint);
}
float EaseCalculator::EaseInOutQuint(float p) {
    return Eased(p, EaseType::InOutQuint);
}
float EaseCalculator::EaseInExpo(float p) {
    return Eased(p, EaseType::InExpo);
}
float EaseCalculator::EaseOutExpo(float p) {
    return Eased(p, EaseType::OutExpo);
}
float EaseCalculator::EaseInOutExpo(float p) {
    return Eased(p, EaseType::InOutExpo);
}
float EaseCalculator::EaseInCirc(float p) {
    return Eased(p, EaseType::InCirc);
}
float EaseCalculator::EaseOutCirc(float p) {
    return Eased(p, EaseType::OutCirc);
}
float EaseCalculator::EaseInOutCirc(float p) {
    return Eased(p, EaseType::InOutCirc);
}
// Elastic and Back curves swing outside 0..1 on the way, so don't use their results as a bounded
// share.
float EaseCalculator::EaseInElastic(float p) {
    return Eased(p, EaseType::InElastic);
}
float EaseCalculator::EaseOutElastic(float p) {
    return Eased(p, EaseType::OutElastic);
}
float EaseCalculator::EaseInOutElastic(float p) {
    return Eased(p, EaseType::InOutElastic);
}
float EaseCalculator::EaseInBack(float p) {
    return Eased(p, EaseType::InBack);
}
float EaseCalculator::EaseOutBack(float p) {
    return Eased(p, EaseType::OutBack);
}
float EaseCalculator::EaseInOutBack(float p) {
    return Eased(p, EaseType::InOutBack);
}
float EaseCalculator::EaseInBounce(float p) {
    return Eased(p, EaseType::InBounce);
}
float EaseCalculator::EaseOutBounce(float p) {
    return Eased(p, EaseType::OutBounce);
}
// Unset and the Flash types have no function of their own here; they are reached through
// CalculatorProgress.
float EaseCalculator::EaseInOutBounce(float p) {
    return Eased(p, EaseType::InOutBounce);
}

}  // namespace tessaro
