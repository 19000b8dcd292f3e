#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy as seen
// through transforms (parent, children in sibling order).
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    Transform& operator=(const Transform& other);

    bool WantsUpdate() const override { return false; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        LocalChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        LocalChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        LocalChanged();
    }

    // World values, kept until this object's or an ancestor's local values or parent change.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 dir) const { return rotation() * dir; }
    Vector3 InverseTransformDirection(Vector3 dir) const { return rotation().Inverse() * dir; }
    Vector3 TransformVector(Vector3 v) const;

    // Hierarchy.
    Transform* parent() const;
    // Moves this object under `parent` (a scene root when null). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name; a path "a/b" walks down.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    // The world values of this object and everything under it must be worked out again (its parent
    // changed, or its place in the hierarchy).
    void WorldChanged();

protected:
    // Called after any local value changes; layout code hooks it.
    virtual void Changed() {}

private:
    friend class GameObject;
    // World values worked out on first read. A copied transform works its own out again.
    // `cachedBelow` is set on a transform that holds a value, and on all its ancestors: a change
    // clears the values of its subtree and stops where nothing below holds one.
    struct WorldCache {
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&) { return *this; }  // Transform's assignment clears it
        bool positionKnown = false, rotationKnown = false, scaleKnown = false;
        bool cachedBelow = false;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    void LocalChanged() {
        WorldChanged();
        Changed();
    }
    void Cached() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable WorldCache world_;
};

}  // namespace engine
