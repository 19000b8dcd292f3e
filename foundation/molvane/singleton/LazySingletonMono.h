#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/molvane/singleton/TypeName.h"

namespace molvane {

// A scene component that exists once: found in the scene, or created on the first read of I() on an
// object named "[" + the class name + "]".
template <class T>
class LazySingletonMono : public engine::Component {
public:
    static T* I() {
        if (T* live = i_.get()) return live;
        if (T* found = engine::Scene::Active().template FindObjectOfType<T>()) {
            i_ = engine::Ref<T>(found);
            return found;
        }
        engine::GameObject* g = engine::GameObject::Create("[" + TypeName<T>::Simple() + "]");
        T* created = g->AddComponent<T>();  // its creation hook reads I() and finds it
        i_ = engine::Ref<T>(created);
        return created;
    }
    static bool IsSingletonAlive() { return static_cast<bool>(i_); }

protected:
    void Awake() override {
        if (I() != static_cast<T*>(this)) engine::Destroy(gameObject());
    }
    void OnDestroy() override {
        if (i_.get() == static_cast<T*>(this)) i_.reset();
    }

private:
    static inline engine::Ref<T> i_;
};

// As LazySingletonMono, and the registered object survives scene loads.
template <class T>
class LazyPersistentSingletonMono : public LazySingletonMono<T> {
protected:
    void Awake() override {
        LazySingletonMono<T>::Awake();
        if (LazySingletonMono<T>::I() == static_cast<T*>(this) && this->gameObject()->scene())
            this->gameObject()->scene()->DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace molvane
