/*
 * Stateless helpers for ranges, angles, segments and rounding; the point-to-line distance is built
 * on the projection, so it too measures to the segment.
 */
#include "foundation/molvane/MathUtils.h"

#include <cmath>

namespace molvane {

float MathUtils::Remap(float x, float A, float B, float C, float D) {
    // B must differ from A, since their difference is the divisor. Remapping 5 from 0..10 to
    // 100..200 gives 0.5 * 100 + 100 = 150.
    return (x - A) / (B - A) * (D - C) + C;
}

float MathUtils::ClampAngle(float angle, float minimumAngle, float maximumAngle) {
    // Only one turn is taken off: with limits 0..90, 400 becomes 40, but 800 becomes 440 and is
    // clamped to 90.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    if (angle < minimumAngle) return minimumAngle;
    if (angle > maximumAngle) return maximumAngle;
    return angle;
}

float MathUtils::AngleBetween2D(engine::Vector2 vectorA, engine::Vector2 vectorB) {
    const float denominator = std::sqrt(vectorA.SqrMagnitude() * vectorB.SqrMagnitude());
    float angle = 0.0f;
    if (!(denominator < 1e-15f)) {
        // Rounding can push the ratio just past 1 for parallel vectors, where acos would return
        // NaN.
        const float cosine =
            engine::mathf::Clamp(engine::Vector2::Dot(vectorA, vectorB) / denominator, -1.0f, 1.0f);
        angle = std::acos(cosine) * engine::kRad2Deg;
    }
    const float cross = vectorA.x * vectorB.y - vectorA.y * vectorB.x;
    // From (1, 0) to (0, 1) the cross product is 1, so the unsigned 90 becomes 270; the opposite
    // order gives 90.
    return cross > 0.0f ? 360.0f - angle : angle;
}

engine::Vector3 MathUtils::DirectionFromAngle(float angle) {
    const float a = angle * engine::kDeg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

engine::Vector3 MathUtils::DirectionFromAngle2D(float angle) {
    const float a = angle * engine::kDeg2Rad;
    return {std::cos(a), std::sin(a), 0.0f};
}

engine::Vector3 MathUtils::ProjectPointOnLine(engine::Vector3 point, engine::Vector3 lineStart,
                                              engine::Vector3 lineEnd) {
    engine::Vector3 direction = lineEnd - lineStart;
    const float length = direction.Magnitude();
    if (length > 1e-6f) direction = direction / length;
    // The direction has unit length here, so t is a distance along the segment and the clamp stops
    // it at either end. For a segment of almost no length, t stays near 0 and the result is in
    // effect lineStart.
    const float t = engine::mathf::Clamp(engine::Vector3::Dot(point - lineStart, direction), 0.0f, length);
    return lineStart + direction * t;
}

float MathUtils::DistanceBetweenPointAndLine(engine::Vector3 point, engine::Vector3 lineStart,
                                             engine::Vector3 lineEnd) {
    return engine::Vector3::Distance(point, ProjectPointOnLine(point, lineStart, lineEnd));
}

float MathUtils::NormalizeFloat(float value, int fractNum) {
    // With two decimals, 0.125 scales to 12.5, rounds to the even 12 and comes back as 0.12.
    const float scale = std::pow(10.0f, static_cast<float>(fractNum));
    // Rounded in floating point (the default rounding mode sends halves to the even neighbour), so a
    // scaled value beyond the 32-bit integer range still comes back as itself, not as garbage.
    return std::nearbyint(value * scale) / scale;
}

}  // namespace molvane
