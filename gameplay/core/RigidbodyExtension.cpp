/*
 * Pausing and resuming a 3D body both go to the body_pause templates, instantiated with
 * VelocityTmp as the store for its motion.
 */
#include "gameplay/core/RigidbodyExtension.h"

#include "engine/physics/Rigidbody.h"
#include "gameplay/core/BodyPause.h"
#include "gameplay/core/VelocityTmp.h"

void RigidbodyExtension::Pause(engine::Rigidbody* body, engine::GameObject* object) {
    body_pause::Pause<VelocityTmp>(body, object);
}

void RigidbodyExtension::Resume(engine::Rigidbody* body, engine::GameObject* object) {
    body_pause::Resume<VelocityTmp>(body, object);
}
