#include "gameplay/core/TransformExtension.h"

#include <cmath>

using engine::Transform;
using engine::Vector3;

void TransformExtension::SetLocalEulerAngleY(Transform* t, float y) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, y, e.z});
}

void TransformExtension::SetPositionX(Transform* t, float v) {
    Vector3 p = t->position();
    t->SetPosition({v, p.y, p.z});
}
void TransformExtension::SetPositionY(Transform* t, float v) {
    Vector3 p = t->position();
    t->SetPosition({p.x, v, p.z});
}
void TransformExtension::SetPositionZ(Transform* t, float v) {
    Vector3 p = t->position();
    t->SetPosition({p.x, p.y, v});
}
void TransformExtension::SetLocalPositionX(Transform* t, float v) {
    Vector3 p = t->localPosition();
    t->SetLocalPosition({v, p.y, p.z});
}
void TransformExtension::SetLocalPositionY(Transform* t, float v) {
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, v, p.z});
}
void TransformExtension::SetLocalPositionZ(Transform* t, float v) {
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, v});
}
void TransformExtension::SetLocalScaleX(Transform* t, float v) {
    Vector3 s = t->localScale();
    t->SetLocalScale({v, s.y, s.z});
}
void TransformExtension::SetLocalScaleY(Transform* t, float v) {
    Vector3 s = t->localScale();
    t->SetLocalScale({s.x, v, s.z});
}
void TransformExtension::SetLocalScaleZ(Transform* t, float v) {
    Vector3 s = t->localScale();
    t->SetLocalScale({s.x, s.y, v});
}
void TransformExtension::SetEulerAngleX(Transform* t, float v) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({v, e.y, e.z});
}
void TransformExtension::SetEulerAngleY(Transform* t, float v) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, v, e.z});
}
void TransformExtension::SetEulerAngleZ(Transform* t, float v) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, v});
}
void TransformExtension::SetLocalEulerAngleX(Transform* t, float v) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({v, e.y, e.z});
}
void TransformExtension::SetLocalEulerAngleZ(Transform* t, float v) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, v});
}

float TransformExtension::GetForwardDiffPoint(const Transform* t, Vector3 target, bool forwardIsUp) {
    Vector3 d = target - t->position();
    float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
    return angle - (forwardIsUp ? 90.0f : 0.0f);
}

void TransformExtension::LookAt2D(Transform* t, Vector3 target, bool forwardIsUp) {
    t->SetRotation(engine::Quaternion::Euler(0, 0, GetForwardDiffPoint(t, target, forwardIsUp)));
}

std::vector<engine::GameObject*> TransformExtension::GetChildren(const Transform* t) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject());
    return out;
}
