#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// The least of a 2D physics body: each frame a body that is not kinematic moves by its velocity
// (world units a second) and turns by its angular velocity (degrees a second about the depth axis),
// in game time. There are no forces, gravity or contacts.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    void Update() override;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float v) { angularVelocity_ = v; }
    // A kinematic body is moved only by code; it stands still whatever its velocity.
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool v) { kinematic_ = v; }

private:
    Vector2 velocity_;
    float angularVelocity_ = 0;
    bool kinematic_ = false;
};

}  // namespace engine
