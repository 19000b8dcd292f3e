#pragma once

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

// The 3D twin of Rigidbody2DExtension, keeping the motion in a VelocityTmp.
class RigidbodyExtension {
public:
    static void Pause(engine::Rigidbody* body, engine::GameObject* object);
    static void Resume(engine::Rigidbody* body, engine::GameObject* object);

    // Declared by the class and read by nothing.
    static inline engine::Vector3 _angularVelocity;
    static inline engine::Vector3 _velocity;
};
