/*
 * Turns linear progress into eased progress with one closed formula per curve and no state between
 * calls. EvaluateEase picks the formula; the power curves share three helpers, and the bounce
 * curves are built from OutBounce by mirroring and halving. The InOut curves change formula at t =
 * 0.5, where both halves give one half.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPiF = 3.1415927f;
constexpr float kC1 = 1.70158f;
constexpr float kC2 = 2.5949094f;  // kC1 * 1.525
constexpr float kC3 = 2.70158f;    // kC1 + 1
constexpr float kC4 = 2.0943952f;  // 2 pi / 3
constexpr float kC5 = 1.3962635f;  // 2 pi / 4.5
constexpr float kBounceN = 7.5625f;
constexpr float kBounceD = 2.75f;

// Multiplies n times, so a negative x keeps its sign for odd n, and n = 0 gives 1.
float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

float Exp2(float x) {
    return std::pow(2.0f, x);
}

// Four parabolas of equal steepness. Each later piece shifts t to its own lowest point and adds
// that point's height: the second bottoms out at 0.75 and is back at 1 on both edges, where it
// meets its neighbours.
float OutBounce(float t) {
    if (t < 1.0f / kBounceD) return kBounceN * t * t;
    if (t < 2.0f / kBounceD) {
        t -= 1.5f / kBounceD;
        return kBounceN * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceD) {
        t -= 2.25f / kBounceD;
        return kBounceN * t * t + 0.9375f;
    }
    // At t = 1 the shifted t is 0.125 / 2.75, which contributes 0.015625 and brings the sum to
    // exactly 1 on paper.
    t -= 2.625f / kBounceD;
    return kBounceN * t * t + 0.984375f;
}

// The power families (Quad n=2 .. Quint n=5); k is the InOut factor 2^(n-1).
float InPow(float t, int n) {
    return Pow(t, n);
}
// InPow turned about the centre: for n = 2, t = 0.5 gives 0.75 where InPow gives 0.25.
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
// k lifts the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5.
float InOutPow(float t, int n, float k) {
    return t < 0.5f ? k * Pow(t, n) : 1.0f - Pow(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::InSine:
            return 1.0f - std::cos(t * kPiF / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1.0f) / 2.0f;

        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2, 2.0f);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3, 4.0f);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4, 8.0f);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5, 16.0f);

        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001, so 0 is returned directly.
            return t == 0.0f ? 0.0f : Exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - Exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return t == 0.0f ? 0.0f : Exp2(20.0f * t - 10.0f) / 2.0f;
            return t == 1.0f ? 1.0f : (2.0f - Exp2(10.0f - 20.0f * t)) / 2.0f;

        case Ease::InCirc:
            // The root needs t within -1..1; beyond that its argument is negative and the result
            // is NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - Pow(2.0f * t, 2))) / 2.0f;
            return (std::sqrt(1.0f - Pow(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;

        case Ease::InElastic:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            // The result leaves 0..1 on the way: t = 0.9 gives about -0.25.
            return -Exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kC4);
        case Ease::OutElastic:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return Exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kC4) + 1.0f;
        case Ease::InOutElastic:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            if (t < 0.5f) return -(Exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kC5)) / 2.0f;
            return Exp2(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * kC5) / 2.0f + 1.0f;

        case Ease::InBack:
            // Dips below 0 before rising: t = 0.4 gives about -0.1.
            return kC3 * t * t * t - kC1 * t * t;
        case Ease::OutBack:
            return 1.0f + kC3 * Pow(t - 1.0f, 3) + kC1 * Pow(t - 1.0f, 2);
        case Ease::InOutBack:
            if (t < 0.5f) return Pow(2.0f * t, 2) * ((kC2 + 1.0f) * 2.0f * t - kC2) / 2.0f;
            return (Pow(2.0f * t - 2.0f, 2) * ((kC2 + 1.0f) * (2.0f * t - 2.0f) + kC2) + 2.0f) / 2.0f;

        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a full bounce at double speed and half height; t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f;
            return (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;

        // With no default label, a compiler that checks enum switches can point out a newly added
        // curve. Numbers outside the enum also reach the final return.
        case Ease::Unset:
        case Ease::Linear:
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            break;
    }
    return t;
}

}  // namespace engine
