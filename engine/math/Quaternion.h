#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are in degrees, applied in the order Z, X, Y
// (roll about z first), as the engine's transforms expect.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;  // each component in [0, 360)
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;  // rotates v
    bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
