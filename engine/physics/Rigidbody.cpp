/*
 * Moves a body by its velocity and turns its Euler angles by its angular velocity on each update,
 * both scaled by game time.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void Rigidbody::Update() {
    if (kinematic_) return;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    t->SetPosition(t->position() + velocity_ * dt);
    if (angularVelocity_.x != 0 || angularVelocity_.y != 0 || angularVelocity_.z != 0)
        t->SetEulerAngles(t->eulerAngles() + angularVelocity_ * dt);
}

}  // namespace engine
