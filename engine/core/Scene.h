#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Object;
class Component;

// The loaded scene: its root objects, every live component in creation order, the routines, and the
// destruction queue that is carried out at the end of each frame.
class Scene {
public:
    explicit Scene(std::string name = "Main");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that new objects go into (set by MakeCurrent; the Application makes its scene current).
    static Scene* Current();
    // Current(), or a process-wide fallback scene for code that runs with no application.
    static Scene& Active();
    void MakeCurrent();

    const std::string& name() const { return name_; }
    RoutineScheduler& Routines() { return routines_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

    // First component of type T on an active object (also on inactive ones when asked), in
    // creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    int CountObjectsOfType(bool includeInactive = false) const {
        return static_cast<int>(FindObjectsOfType<T>(includeInactive).size());
    }
    GameObject* Find(std::string_view name) const;

    // Marks a root object (or the root of its tree) to survive scene reloads.
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every object that does not survive scene loads, then runs the scene's builder again.
    void Reload();
    void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    void Build();

    // Frame phases, in this order; the Application calls them.
    void RunStarts();
    void RunUpdates();
    void RunRoutines() { routines_.Tick(); }
    void RunLateUpdates();
    void ProcessDestroyQueue();

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys everything at once, with hooks.
    void Clear();

    int ComponentCount() const;

    // Used by GameObject, Transform and Destroy.
    void ScheduleDestroy(Object* object);
    void DestroyNow(Object* object);
    void AddRoot(std::unique_ptr<GameObject> object, GameObject* parent);
    void Reparent(GameObject* object, GameObject* newParent);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* object);
    void Register(Component* component);
    void Unregister(Component* component);

private:
    template <class F>
    void ForEachComponent(F&& f) const;
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;  // creation order; null where a component was destroyed
    bool registryHasHoles_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    RoutineScheduler routines_;
    std::function<void(Scene&)> builder_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : registry_) {
        if (!c || c->IsPendingDestroy()) continue;
        if (auto* t = TypeCast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : registry_) {
        if (!c || c->IsPendingDestroy()) continue;
        if (auto* t = TypeCast<T*>(c))
            if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
