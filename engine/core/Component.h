#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
template <class T>
class Task;

// A behaviour attached to a GameObject. Hooks run in the engine's order:
// Awake (on creation, once the object is active), OnEnable, Start (before the first Update),
// Update, LateUpdate each frame, OnDisable, OnDestroy; and the application's pause, focus and quit.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine on this component: it runs at once up to its first wait, then is stepped by
    // the frame loop. It ends when stopped, or when this object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Task<void> routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // A copy of this component for a cloned object; components that can be cloned override it.
    virtual Component* CloneInto(GameObject& target) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Whether the component takes part in the per-frame Update/LateUpdate calls. Plain data
    // components (Transform, layout records) say no, which keeps the frame loop short.
    virtual bool WantsUpdate() const { return true; }

protected:
    // A component given another's state stays on its own object, in its own lifecycle.
    Component& operator=(const Component& other) {
        Object::operator=(other);
        return *this;
    }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyHookRan_ = false;
    int registryIndex_ = -1;
};

// Implements CloneInto for a component with a copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    Component* CloneInto(GameObject& target) const override;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

template <class Derived, class Base>
Component* Cloneable<Derived, Base>::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(static_cast<const Derived&>(*this));
}

}  // namespace engine
