#pragma once

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

// Pausing a 2D body: its motion is kept in a Velocity2DTmp on the object and the body turns
// kinematic, so it stands still; resuming gives it its motion back. Each pause adds one keeper, and
// each resume takes the first one found. A missing body or object is ignored.
class Rigidbody2DExtension {
public:
    static void Pause(engine::Rigidbody2D* body, engine::GameObject* object);
    static void Resume(engine::Rigidbody2D* body, engine::GameObject* object);
};
