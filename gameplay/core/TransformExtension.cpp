/*
 * Sets or shifts parts of a transform, aims it in 2D and lists its children. One-component calls
 * are passed on to molvane::TranformExtension, while three-component calls check for null here and
 * act on the transform directly. The three-component adders read the current value, add the offset
 * and set the sum. LookAt2D takes its angle from GetForwardDiffPoint, so a change to that angle
 * also turns the objects aimed with it.
 */
#include "gameplay/core/TransformExtension.h"

#include <cmath>

#include "foundation/molvane/TranformExtension.h"

using engine::Transform;
using engine::Vector3;
using molvane::TranformExtension;

// One component: the framework's setters and adders.
void TransformExtension::SetLocalEulerAngleY(Transform* t, float y) {
    TranformExtension::SetLocalEulerAngleY(t, y);
}
// World and local calls differ only by "Local" in the forwarded name and share one signature, so a
// mix-up compiles without complaint.
void TransformExtension::SetPositionX(Transform* t, float v) {
    TranformExtension::SetPosX(t, v);
}
void TransformExtension::SetPositionY(Transform* t, float v) {
    TranformExtension::SetPosY(t, v);
}
void TransformExtension::SetPositionZ(Transform* t, float v) {
    TranformExtension::SetPosZ(t, v);
}
void TransformExtension::SetLocalPositionX(Transform* t, float v) {
    TranformExtension::SetLocalPosX(t, v);
}
void TransformExtension::SetLocalPositionY(Transform* t, float v) {
    TranformExtension::SetLocalPosY(t, v);
}
void TransformExtension::SetLocalPositionZ(Transform* t, float v) {
    TranformExtension::SetLocalPosZ(t, v);
}
void TransformExtension::SetLocalScaleX(Transform* t, float v) {
    TranformExtension::SetLocalScaleX(t, v);
}
void TransformExtension::SetLocalScaleY(Transform* t, float v) {
    TranformExtension::SetLocalScaleY(t, v);
}
void TransformExtension::SetLocalScaleZ(Transform* t, float v) {
    TranformExtension::SetLocalScaleZ(t, v);
}
void TransformExtension::SetEulerAngleX(Transform* t, float v) {
    TranformExtension::SetEulerAngleX(t, v);
}
void TransformExtension::SetEulerAngleY(Transform* t, float v) {
    TranformExtension::SetEulerAngleY(t, v);
}
void TransformExtension::SetEulerAngleZ(Transform* t, float v) {
    TranformExtension::SetEulerAngleZ(t, v);
}
void TransformExtension::SetLocalEulerAngleX(Transform* t, float v) {
    TranformExtension::SetLocalEulerAngleX(t, v);
}
void TransformExtension::SetLocalEulerAngleZ(Transform* t, float v) {
    TranformExtension::SetLocalEulerAngleZ(t, v);
}
void TransformExtension::AddPositionX(Transform* t, float v) {
    TranformExtension::AddPosX(t, v);
}
void TransformExtension::AddPositionY(Transform* t, float v) {
    TranformExtension::AddPosY(t, v);
}
void TransformExtension::AddPositionZ(Transform* t, float v) {
    TranformExtension::AddPosZ(t, v);
}
void TransformExtension::AddLocalPositionX(Transform* t, float v) {
    TranformExtension::AddLocalPosX(t, v);
}
void TransformExtension::AddLocalPositionY(Transform* t, float v) {
    TranformExtension::AddLocalPosY(t, v);
}
void TransformExtension::AddLocalPositionZ(Transform* t, float v) {
    TranformExtension::AddLocalPosZ(t, v);
}
void TransformExtension::AddLocalScaleX(Transform* t, float v) {
    TranformExtension::AddLocalScaleX(t, v);
}
void TransformExtension::AddLocalScaleY(Transform* t, float v) {
    TranformExtension::AddLocalScaleY(t, v);
}
void TransformExtension::AddLocalScaleZ(Transform* t, float v) {
    TranformExtension::AddLocalScaleZ(t, v);
}
void TransformExtension::AddEulerAngleX(Transform* t, float v) {
    TranformExtension::AddEulerAngleX(t, v);
}
void TransformExtension::AddEulerAngleY(Transform* t, float v) {
    TranformExtension::AddEulerAngleY(t, v);
}
void TransformExtension::AddEulerAngleZ(Transform* t, float v) {
    TranformExtension::AddEulerAngleZ(t, v);
}
void TransformExtension::AddLocalEulerAngleX(Transform* t, float v) {
    TranformExtension::AddLocalEulerAngleX(t, v);
}
void TransformExtension::AddLocalEulerAngleY(Transform* t, float v) {
    TranformExtension::AddLocalEulerAngleY(t, v);
}
void TransformExtension::AddLocalEulerAngleZ(Transform* t, float v) {
    TranformExtension::AddLocalEulerAngleZ(t, v);
}

// Three components.
void TransformExtension::SetPosition(Transform* t, float x, float y, float z) {
    // Replaces all three components in a single call on the transform.
    if (t) t->SetPosition({x, y, z});
}
void TransformExtension::SetLocalPosition(Transform* t, float x, float y, float z) {
    if (t) t->SetLocalPosition({x, y, z});
}
void TransformExtension::SetLocalScale(Transform* t, float x, float y, float z) {
    if (t) t->SetLocalScale({x, y, z});
}
void TransformExtension::SetEulerAngles(Transform* t, float x, float y, float z) {
    if (t) t->SetEulerAngles({x, y, z});
}
void TransformExtension::SetLocalEulerAngles(Transform* t, float x, float y, float z) {
    if (t) t->SetLocalEulerAngles({x, y, z});
}
void TransformExtension::AddPosition(Transform* t, float x, float y, float z) {
    // The offset follows the world axes: (1, 0, 0) moves along the world's x whatever the object's
    // own rotation.
    if (t) t->SetPosition(t->position() + Vector3{x, y, z});
}
void TransformExtension::AddLocalPosition(Transform* t, float x, float y, float z) {
    // The offset is counted in the parent's space, so under a parent scaled by 2 the object moves
    // twice as far in the world.
    if (t) t->SetLocalPosition(t->localPosition() + Vector3{x, y, z});
}
void TransformExtension::AddLocalScale(Transform* t, float x, float y, float z) {
    // Adds to the scale and does not multiply it: 0.5 on a scale of 2 gives 2.5.
    if (t) t->SetLocalScale(t->localScale() + Vector3{x, y, z});
}
void TransformExtension::AddEulerAngles(Transform* t, float x, float y, float z) {
    // Sums the angles axis by axis and sets the rotation from the result. Once more than one axis
    // is involved, this differs from applying a second rotation on top of the first.
    if (t) t->SetEulerAngles(t->eulerAngles() + Vector3{x, y, z});
}
void TransformExtension::AddLocalEulerAngles(Transform* t, float x, float y, float z) {
    // The sum is not wrapped here: 350 plus 20 is passed on as 370.
    if (t) t->SetLocalEulerAngles(t->localEulerAngles() + Vector3{x, y, z});
}

float TransformExtension::GetForwardDiffPoint(const Transform* t, Vector3 target, bool forwardIsUp) {
    // 0 is also an ordinary result, so a caller cannot tell a missing transform from a real angle.
    if (!t) return 0;
    // Only x and y of the difference are used below, so a gap in depth does not change the angle.
    Vector3 d = target - t->position();
    // atan2 keeps the quadrant and covers -180 to 180: a target straight above gives 90, one to
    // the left 180. It also copes with d.x being 0, where a plain division would not.
    float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
    // With forward up the result runs from -270 to 90 and is not wrapped: a target to the left
    // gives 180 - 90 = 90, one straight below -90 - 90 = -180.
    return angle - (forwardIsUp ? 90.0f : 0.0f);
}

void TransformExtension::LookAt2D(Transform* t, Vector3 target, bool forwardIsUp) {
    // Replaces the whole world rotation, so an earlier tilt about x or y is lost. With forward up,
    // a target to the right gives 0 - 90 = -90, a quarter turn clockwise.
    if (t) t->SetRotation(engine::Quaternion::Euler(0, 0, GetForwardDiffPoint(t, target, forwardIsUp)));
}

std::vector<engine::GameObject*> TransformExtension::GetChildren(const Transform* t) {
    std::vector<engine::GameObject*> out;
    if (!t) return out;
    // Takes direct children only, inactive ones included, in child order. The list is a snapshot
    // of plain pointers: later changes to the hierarchy do not show in it, and it does not keep
    // the objects alive.
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
    return out;
}
