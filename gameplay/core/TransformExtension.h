#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The game's transform helpers: set or add one component of a position, scale or rotation and keep
// the other two; turn a 2D object towards a target.
class TransformExtension {
public:
    static void SetLocalEulerAngleY(engine::Transform* t, float y);

    static void SetPositionX(engine::Transform* t, float v);
    static void SetPositionY(engine::Transform* t, float v);
    static void SetPositionZ(engine::Transform* t, float v);
    static void SetPosition(engine::Transform* t, float x, float y, float z) { t->SetPosition({x, y, z}); }
    static void SetLocalPositionX(engine::Transform* t, float v);
    static void SetLocalPositionY(engine::Transform* t, float v);
    static void SetLocalPositionZ(engine::Transform* t, float v);
    static void SetLocalScaleX(engine::Transform* t, float v);
    static void SetLocalScaleY(engine::Transform* t, float v);
    static void SetLocalScaleZ(engine::Transform* t, float v);
    static void SetEulerAngleX(engine::Transform* t, float v);
    static void SetEulerAngleY(engine::Transform* t, float v);
    static void SetEulerAngleZ(engine::Transform* t, float v);
    static void SetLocalEulerAngleX(engine::Transform* t, float v);
    static void SetLocalEulerAngleZ(engine::Transform* t, float v);

    static void AddPositionX(engine::Transform* t, float v) { SetPositionX(t, t->position().x + v); }
    static void AddPositionY(engine::Transform* t, float v) { SetPositionY(t, t->position().y + v); }
    static void AddPositionZ(engine::Transform* t, float v) { SetPositionZ(t, t->position().z + v); }
    static void AddLocalPositionX(engine::Transform* t, float v) {
        SetLocalPositionX(t, t->localPosition().x + v);
    }
    static void AddLocalPositionY(engine::Transform* t, float v) {
        SetLocalPositionY(t, t->localPosition().y + v);
    }
    static void AddLocalPositionZ(engine::Transform* t, float v) {
        SetLocalPositionZ(t, t->localPosition().z + v);
    }
    static void AddLocalScaleX(engine::Transform* t, float v) { SetLocalScaleX(t, t->localScale().x + v); }
    static void AddLocalScaleY(engine::Transform* t, float v) { SetLocalScaleY(t, t->localScale().y + v); }
    static void AddLocalScaleZ(engine::Transform* t, float v) { SetLocalScaleZ(t, t->localScale().z + v); }

    // The angle (degrees about the depth axis) at which the transform's forward direction points at
    // `target`: the angle of the target seen from the transform, minus 90 when forward is up.
    static float GetForwardDiffPoint(const engine::Transform* t, engine::Vector3 target, bool forwardIsUp);
    static float GetForwardRotation2D(const engine::Transform* t, engine::Vector3 target, bool forwardIsUp) {
        return GetForwardDiffPoint(t, target, forwardIsUp);
    }
    static void LookAt2D(engine::Transform* t, engine::Vector3 target, bool forwardIsUp = true);

    static std::vector<engine::GameObject*> GetChildren(const engine::Transform* t);
};
