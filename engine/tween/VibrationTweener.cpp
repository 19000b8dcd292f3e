/*
 * Swings a Vector3 through a list of offsets that starts and ends at zero, adding the current
 * offset to the value read when the tween starts. A punch has its whole path from creation, while
 * a shake only stores its settings and draws its path in Startup. Render then turns eased progress
 * into a place between two neighbouring path points. Startup has to come before Render, which
 * relies on the start value and path set there.
 */
#include "engine/tween/VibrationTweener.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// An even height z together with an even angle spreads the directions evenly over the sphere. The
// max keeps the square root from getting a negative argument.
Vector3 RandomUnitVector() {
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, 360.0f) * kDeg2Rad;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Any unit vector at right angles to v.
Vector3 Perpendicular(Vector3 v) {
    // The helper axis must not be nearly parallel to v, or the cross product shrinks towards zero
    // and has no usable direction. When |v.x| is 0.9 or more, a unit v has |v.y| of at most about
    // 0.44, so the y axis will do.
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    return Vector3::Cross(v, other).Normalized();
}

}  // namespace

VibrationTweener::VibrationTweener(Getter getter, Setter setter, float duration)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
    SetDurationInternal(duration);
    SetEase(Ease::Linear);
}

std::unique_ptr<VibrationTweener> VibrationTweener::Punch(Getter getter, Setter setter, Vector3 punch,
                                                          float duration, int vibrato, float elasticity) {
    std::unique_ptr<VibrationTweener> t(new VibrationTweener(std::move(getter), std::move(setter), duration));
    // At least one swing, because the sizes below are divided by this count.
    int swings = vibrato < 1 ? 1 : vibrato;
    float back = mathf::Clamp01(elasticity);
    t->path_.reserve(static_cast<size_t>(swings) + 2);
    t->path_.push_back({});
    for (int j = 1; j <= swings; ++j) {
        // With 4 swings and elasticity 0.5 the sizes are 1, 0.75, 0.5, 0.25 and the sides 1, -0.5,
        // 1, -0.5, so the punch is multiplied by 1, -0.375, 0.5 and -0.125.
        float size = static_cast<float>(swings - j + 1) / static_cast<float>(swings);
        float side = (j % 2 == 1) ? 1.0f : -back;
        t->path_.push_back(punch * (size * side));
    }
    t->path_.push_back({});
    return t;
}

std::unique_ptr<VibrationTweener> VibrationTweener::Shake(Getter getter, Setter setter, float duration,
                                                          Vector3 strength, int vibrato, float randomness,
                                                          bool fadeOut, ShakeRandomness mode) {
    std::unique_ptr<VibrationTweener> t(new VibrationTweener(std::move(getter), std::move(setter), duration));
    t->isShake_ = true;
    t->strength_ = strength;
    t->vibrato_ = vibrato < 1 ? 1 : vibrato;
    t->randomness_ = mathf::Clamp(randomness, 0.0f, 180.0f);
    t->fadeOut_ = fadeOut;
    t->mode_ = mode;
    // A placeholder path until the shake starts and draws its directions.
    t->path_.assign(2, Vector3{});
    return t;
}

void VibrationTweener::BuildShakePath() {
    path_.clear();
    path_.reserve(static_cast<size_t>(vibrato_) + 2);
    path_.push_back({});
    // A randomness of 90 turns each swing by up to 90 degrees either way in Full mode, but only
    // 22.5 in Harmonic.
    float turn = mode_ == ShakeRandomness::Harmonic ? randomness_ * 0.25f : randomness_;
    Vector3 dir = RandomUnitVector();
    for (int j = 1; j <= vibrato_; ++j) {
        if (j > 1) {
            // About the opposite of the last swing, turned by up to `turn` degrees.
            Quaternion q = Quaternion::AngleAxis(Random::Range(-turn, turn), Perpendicular(dir));
            // Normalizing each time keeps rounding errors from building up from swing to swing.
            dir = (q * -dir).Normalized();
        }
        float size = fadeOut_ ? static_cast<float>(vibrato_ - j + 1) / static_cast<float>(vibrato_) : 1.0f;
        // Strength works per axis, so a zero component keeps that axis still.
        path_.push_back(Vector3::Scale(strength_, dir) * size);
    }
    path_.push_back({});
}

void VibrationTweener::Startup() {
    if (getter_) start_ = getter_();
    if (isShake_) BuildShakePath();
}

void VibrationTweener::Render(float position, int64_t loop) {
    // An ease that overshoots would point outside the path, so its result is clamped.
    float e = mathf::Clamp01(EvaluateEase(ease(), LoopProgress(position, loop)));
    const int segments = static_cast<int>(path_.size()) - 1;
    // Ten swings give 12 points and 11 segments: at e = 0.5, x is 5.5, so i is 5, f is 0.5, and
    // the offset lies midway between points 5 and 6.
    float x = e * static_cast<float>(segments);
    int i = static_cast<int>(std::floor(x));
    // At e = 1 the floor equals `segments`, and path_[i + 1] would be past the end.
    if (i >= segments) i = segments - 1;
    if (i < 0) i = 0;
    float f = x - static_cast<float>(i);
    // Each swing eases in and out, as an oscillation does.
    float s = -(std::cos(kPi * f) - 1.0f) / 2.0f;
    Vector3 offset = path_[i] + (path_[i + 1] - path_[i]) * s;
    // Takes the closing zero itself, so no rounding residue is left in the final value.
    if (e >= 1.0f) offset = path_.back();
    if (setter_) setter_(start_ + offset);
}

}  // namespace engine
