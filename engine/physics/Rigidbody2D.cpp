/*
 * Moves a body in the plane and turns it about z on each update, leaving its depth and its other
 * two angles unchanged.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void Rigidbody2D::Update() {
    if (kinematic_) return;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    t->SetPosition(t->position() + Vector3{velocity_.x, velocity_.y, 0} * dt);
    if (angularVelocity_ != 0) {
        const Vector3 e = t->eulerAngles();
        t->SetEulerAngles({e.x, e.y, e.z + angularVelocity_ * dt});
    }
}

}  // namespace engine
