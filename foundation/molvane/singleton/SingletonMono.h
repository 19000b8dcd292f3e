#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace molvane {

// A scene component that exists once. The first component whose creation hook runs registers itself
// as I(); a later one is destroyed with its whole object. Nothing is created on demand.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* I() { return i_.get(); }
    static void SetI(T* value) { i_ = engine::Ref<T>(value); }
    static bool IsSingletonAlive() { return static_cast<bool>(i_); }

protected:
    void Awake() override {
        if (IsSingletonAlive()) {
            engine::Destroy(gameObject());
            return;
        }
        i_ = engine::Ref<T>(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (i_.get() == static_cast<T*>(this)) i_.reset();
    }
    void OnApplicationPause(bool /*isPaused*/) override {}

private:
    static inline engine::Ref<T> i_;
};

}  // namespace molvane
