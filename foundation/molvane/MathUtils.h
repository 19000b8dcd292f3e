#pragma once

#include <limits>
#include <type_traits>

#include "engine/math/Vector.h"

namespace molvane {

// Geometry and rounding helpers; angles are in degrees.
class MathUtils {
public:
    // Maps x from A..B onto C..D, without clamping.
    static float Remap(float x, float A, float B, float C, float D);
    // Brings the angle once into -360..360, then clamps it to minimumAngle..maximumAngle.
    static float ClampAngle(float angle, float minimumAngle, float maximumAngle);
    // The angle from vectorA to vectorB in 0..360: the unsigned angle, or 360 minus it when the
    // cross product A.x * B.y - A.y * B.x is positive; 0 when either vector is (nearly) zero.
    static float AngleBetween2D(engine::Vector2 vectorA, engine::Vector2 vectorB);
    // (sin a, 0, cos a): a direction in the horizontal plane measured from the forward axis.
    static engine::Vector3 DirectionFromAngle(float angle);
    // (cos a, sin a, 0): a direction in the plane measured from the x axis.
    static engine::Vector3 DirectionFromAngle2D(float angle);
    // The point of the segment lineStart..lineEnd nearest to `point`.
    static engine::Vector3 ProjectPointOnLine(engine::Vector3 point, engine::Vector3 lineStart,
                                              engine::Vector3 lineEnd);
    static float DistanceBetweenPointAndLine(engine::Vector3 point, engine::Vector3 lineStart,
                                             engine::Vector3 lineEnd);
    // The value rounded to `fractNum` decimals, halves to the even neighbour.
    static float NormalizeFloat(float value, int fractNum);
    // a + b for counters (coins, stars, stages, amounts): held at the type's limits instead of
    // wrapping past them.
    template <class T>
    static constexpr T SaturatingAdd(T a, T b) {
        static_assert(std::is_integral_v<T>);
        T sum{};
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
};

}  // namespace molvane
