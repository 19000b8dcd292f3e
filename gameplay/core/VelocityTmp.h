#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
}

// The motion of a paused 3D body, kept on its object until it resumes.
class VelocityTmp : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    // Copies the body's current angular velocity and velocity.
    void Set(const engine::Rigidbody* body);
    engine::Vector3 AngularVelocity() const { return _angularVelocity; }
    engine::Vector3 Velocity() const { return _velocity; }

private:
    engine::Vector3 _angularVelocity;
    engine::Vector3 _velocity;
};
