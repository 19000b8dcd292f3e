/*
 * Keeps a copy of a 3D body's motion; a null body leaves the values copied earlier.
 */
#include "gameplay/core/VelocityTmp.h"

#include "engine/physics/Rigidbody.h"

void VelocityTmp::Set(const engine::Rigidbody* body) {
    if (!body) return;
    _angularVelocity = body->angularVelocity();
    _velocity = body->velocity();
}
