/*
 * Converts between local and world space by walking the parent chain, and edits the hierarchy
 * through the owning GameObject and its Scene. World position, rotation and scale are worked out
 * on first read and kept; filling one marks the transform and its ancestors, so that a later local
 * change can walk down the marked part of the subtree and clear them. The world setters convert
 * into the parent's space and then use the local setters, which do that clearing.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutRevision.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then translation; the parent continues from there. With local scale 2,
    // no rotation and local position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0) in the
    // parent's space.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    const Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

static float SafeInverse(float v) {
    // A zero scale flattens its axis, so the original coordinate cannot be recovered; returning 0
    // keeps infinities and NaN out of the result.
    return v == 0.0f ? 0.0f : 1.0f / v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    // Ancestors are undone first, from the root down; then this transform's steps are undone in
    // the reverse of TransformPoint's order.
    Vector3 inParent = up ? up->InverseTransformPoint(world) : world;
    Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    // Subtracting the transformed origin cancels the translations of the whole chain and leaves
    // rotation and scale.
    return TransformPoint(v) - TransformPoint(Vector3::Zero());
}

Transform& Transform::operator=(const Transform& other) {
    if (this == &other) return *this;
    Component::operator=(other);
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // The cached world values are not copied, as the two transforms may have different parents;
    // this one and its descendants work theirs out again.
    WorldChanged();
    LayoutRevision::Bump();  // a rectangle's assignment copies its anchors and size too
    return *this;
}

void Transform::WorldChanged() {
    // An unmarked transform has no cached value in its subtree, so the walk ends here. That holds
    // only while Cached marks the ancestors of each transform that stores a value.
    if (!world_.cachedBelow) return;
    world_.positionKnown = world_.rotationKnown = world_.scaleKnown = world_.cachedBelow = false;
    if (GameObject* self = gameObject())
        for (const auto& child : self->Children())
            if (Transform* t = child->transform()) t->WorldChanged();
}

void Transform::Cached() const {
    // Stops at the first marked transform, whose ancestors are already marked.
    for (const Transform* t = this; t && !t->world_.cachedBelow; t = t->parent())
        t->world_.cachedBelow = true;
}

Vector3 Transform::position() const {
    if (!world_.positionKnown) {
        const Transform* up = parent();
        world_.position = up ? up->TransformPoint(localPosition_) : localPosition_;
        world_.positionKnown = true;
        Cached();
    }
    return world_.position;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (!world_.rotationKnown) {
        const Transform* up = parent();
        world_.rotation = up ? up->rotation() * localRotation_ : localRotation_;
        world_.rotationKnown = true;
        Cached();
    }
    return world_.rotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* up = parent();
    // Solves parent * local = world for the local rotation.
    SetLocalRotation(up ? up->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    if (!world_.scaleKnown) {
        const Transform* up = parent();
        // A per-axis product, which takes no account of rotations between the levels.
        world_.scale = up ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
        world_.scaleKnown = true;
        Cached();
    }
    return world_.scale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (!self || !self->scene()) return;
    // Moving under itself or a descendant would close a loop, and the walks up the parents would
    // never end.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // Read before Reparent, because afterwards the parent chain is the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    self->scene()->Reparent(self, newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5; a zero parent
        // scale gives 0.
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        SetLocalScale({worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)});
    }
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    if (!gameObject() || index < 0 || index >= childCount()) return nullptr;
    return gameObject()->Children()[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    if (!self || !self->scene()) return 0;
    const auto& list = self->scene()->SiblingsOf(self);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    if (!self || !self->scene()) return;
    auto& list = self->scene()->SiblingsOf(self);
    int from = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    // `to` is the index in the finished list, so it needs no adjustment after the erase: moving A
    // from 0 to 2 in [A, B, C] leaves [B, C], and inserting at 2 gives [B, C, A].
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    LayoutRevision::Bump();
}

void Transform::SetAsLastSibling() {
    GameObject* self = gameObject();
    if (!self || !self->scene()) return;
    SetSiblingIndex(static_cast<int>(self->scene()->SiblingsOf(self).size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < cur->childCount(); ++i) {
            Transform* c = cur->GetChild(i);
            // The first match in sibling order wins when names repeat; there is no backtracking if
            // the rest of the path fails below it.
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // The cursor is still `this` only when the path was empty, which counts as not found.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

}  // namespace engine
