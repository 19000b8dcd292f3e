#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// The least of a 3D physics body, the twin of Rigidbody2D: velocity and angular velocity (degrees a second
// about each axis) as 3D vectors.
class Rigidbody : public Cloneable<Rigidbody> {
public:
    void Update() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 v) { angularVelocity_ = v; }
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool v) { kinematic_ = v; }

private:
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool kinematic_ = false;
};

}  // namespace engine
