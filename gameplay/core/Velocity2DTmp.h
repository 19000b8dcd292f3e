#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody2D;
}

// The motion of a paused 2D body, kept on its object until it resumes.
class Velocity2DTmp : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    // Copies the body's current angular velocity and velocity.
    void Set(const engine::Rigidbody2D* body);
    float AngularVelocity() const { return _angularVelocity; }
    engine::Vector2 Velocity() const { return _velocity; }

private:
    float _angularVelocity = 0;
    engine::Vector2 _velocity;
};
