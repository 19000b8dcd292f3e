#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/molvane/singleton/TypeName.h"

namespace tessaro {

// A scene component found in the scene or created on the first read of Instance(), with log lines.
// Once any component of the type is destroyed the application counts as quitting and Instance()
// returns nothing for the rest of the run.
//
// A created instance is published before its creation and enable hooks run, and the lock is
// re-entrant, so those hooks (and anything they call) may read Instance() and get the new one.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting_) {
            engine::Log::Warning(
                "[Singleton] Instance '" + molvane::TypeName<T>::Full() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(lock_);
        if (!instance_) {
            engine::Scene& scene = engine::Scene::Active();
            T* found = scene.template FindObjectOfType<T>();
            instance_ = engine::Ref<T>(found);
            if (scene.template CountObjectsOfType<T>() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!found) {
                engine::GameObject* g =
                    engine::GameObject::Create("(Singleton) " + molvane::TypeName<T>::Full());
                // Added while the object is inactive, so that no hook runs before it is published.
                g->SetActive(false);
                T* created = g->AddComponent<T>();
                instance_ = engine::Ref<T>(created);
                scene.DontDestroyOnLoad(g);
                g->SetActive(true);
                engine::Log::Info("[Singleton] An instance of " + molvane::TypeName<T>::Full() +
                                  " is needed in the scene, so '" + g->name() +
                                  "' was created with DontDestroyOnLoad.");
            } else {
                engine::Log::Info("[Singleton] Using instance already created: " +
                                  found->gameObject()->name());
            }
        }
        return instance_.get();
    }
    static void ResetForTests() {
        applicationIsQuitting_ = false;
        instance_.reset();
    }

protected:
    void OnDestroy() override { applicationIsQuitting_ = true; }

private:
    static inline std::recursive_mutex lock_;
    static inline engine::Ref<T> instance_;
    static inline bool applicationIsQuitting_ = false;
};

template <class T>
class InitMonoSingleton : public MonoSingleton<T> {
public:
    void Init() {}
};

}  // namespace tessaro
