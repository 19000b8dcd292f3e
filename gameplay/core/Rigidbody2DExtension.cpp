/*
 * Binds the shared body_pause templates to Velocity2DTmp; Pause and Resume must name the same
 * keeper type, or the stored motion is not found.
 */
#include "gameplay/core/Rigidbody2DExtension.h"

#include "engine/physics/Rigidbody2D.h"
#include "gameplay/core/BodyPause.h"
#include "gameplay/core/Velocity2DTmp.h"

void Rigidbody2DExtension::Pause(engine::Rigidbody2D* body, engine::GameObject* object) {
    body_pause::Pause<Velocity2DTmp>(body, object);
}

void Rigidbody2DExtension::Resume(engine::Rigidbody2D* body, engine::GameObject* object) {
    body_pause::Resume<Velocity2DTmp>(body, object);
}
