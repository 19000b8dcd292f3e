/*
 * Keeps a copy of a 2D body's motion; a null body leaves the values copied earlier.
 */
#include "gameplay/core/Velocity2DTmp.h"

#include "engine/physics/Rigidbody2D.h"

void Velocity2DTmp::Set(const engine::Rigidbody2D* body) {
    if (!body) return;
    _angularVelocity = body->angularVelocity();
    _velocity = body->velocity();
}
