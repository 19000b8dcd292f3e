#pragma once

#include "engine/core/GameObject.h"

// Pausing a physics body of either kind, for Rigidbody2DExtension and RigidbodyExtension: the
// motion goes into a new Keeper component on the object and the body turns kinematic; resuming
// restores the motion from the first keeper found and removes that keeper.
namespace body_pause {

template <class Keeper, class Body>
void Pause(Body* body, engine::GameObject* object) {
    if (!body || !object) return;
    object->AddComponent<Keeper>()->Set(body);
    body->SetIsKinematic(true);
}

template <class Keeper, class Body>
void Resume(Body* body, engine::GameObject* object) {
    if (!body || !object) return;
    Keeper* kept = object->GetComponent<Keeper>();
    if (!kept) return;
    body->SetVelocity(kept->Velocity());
    body->SetAngularVelocity(kept->AngularVelocity());
    body->SetIsKinematic(false);
    engine::Destroy(kept);
}

}  // namespace body_pause
