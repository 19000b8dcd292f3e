#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The game's transform helpers: set or add one component, or all three, of a world or local
// position, a local scale, or world or local Euler angles; turn a 2D object towards a target. The
// one-component setters are the framework's (molvane::TranformExtension). Every member does nothing
// for a missing transform.
class TransformExtension {
public:
    static void SetLocalEulerAngleY(engine::Transform* t, float y);

    static void SetPositionX(engine::Transform* t, float v);
    static void SetPositionY(engine::Transform* t, float v);
    static void SetPositionZ(engine::Transform* t, float v);
    static void SetPosition(engine::Transform* t, float x, float y, float z);
    static void SetLocalPositionX(engine::Transform* t, float v);
    static void SetLocalPositionY(engine::Transform* t, float v);
    static void SetLocalPositionZ(engine::Transform* t, float v);
    static void SetLocalPosition(engine::Transform* t, float x, float y, float z);
    static void SetLocalScaleX(engine::Transform* t, float v);
    static void SetLocalScaleY(engine::Transform* t, float v);
    static void SetLocalScaleZ(engine::Transform* t, float v);
    static void SetLocalScale(engine::Transform* t, float x, float y, float z);
    static void SetEulerAngleX(engine::Transform* t, float v);
    static void SetEulerAngleY(engine::Transform* t, float v);
    static void SetEulerAngleZ(engine::Transform* t, float v);
    static void SetEulerAngles(engine::Transform* t, float x, float y, float z);
    static void SetLocalEulerAngleX(engine::Transform* t, float v);
    static void SetLocalEulerAngleZ(engine::Transform* t, float v);
    static void SetLocalEulerAngles(engine::Transform* t, float x, float y, float z);

    static void AddPositionX(engine::Transform* t, float v);
    static void AddPositionY(engine::Transform* t, float v);
    static void AddPositionZ(engine::Transform* t, float v);
    static void AddPosition(engine::Transform* t, float x, float y, float z);
    static void AddLocalPositionX(engine::Transform* t, float v);
    static void AddLocalPositionY(engine::Transform* t, float v);
    static void AddLocalPositionZ(engine::Transform* t, float v);
    static void AddLocalPosition(engine::Transform* t, float x, float y, float z);
    static void AddLocalScaleX(engine::Transform* t, float v);
    static void AddLocalScaleY(engine::Transform* t, float v);
    static void AddLocalScaleZ(engine::Transform* t, float v);
    static void AddLocalScale(engine::Transform* t, float x, float y, float z);
    static void AddEulerAngleX(engine::Transform* t, float v);
    static void AddEulerAngleY(engine::Transform* t, float v);
    static void AddEulerAngleZ(engine::Transform* t, float v);
    static void AddEulerAngles(engine::Transform* t, float x, float y, float z);
    static void AddLocalEulerAngleX(engine::Transform* t, float v);
    static void AddLocalEulerAngleY(engine::Transform* t, float v);
    static void AddLocalEulerAngleZ(engine::Transform* t, float v);
    static void AddLocalEulerAngles(engine::Transform* t, float x, float y, float z);

    // The angle (degrees about the depth axis) at which the transform's forward direction points at
    // `target`: the angle of the target seen from the transform, minus 90 when forward is up.
    static float GetForwardDiffPoint(const engine::Transform* t, engine::Vector3 target, bool forwardIsUp);
    static float GetForwardRotation2D(const engine::Transform* t, engine::Vector3 target, bool forwardIsUp) {
        return GetForwardDiffPoint(t, target, forwardIsUp);
    }
    static void LookAt2D(engine::Transform* t, engine::Vector3 target, bool forwardIsUp = true);

    static std::vector<engine::GameObject*> GetChildren(const engine::Transform* t);
};
