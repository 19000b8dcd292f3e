#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A node of the scene: a name, an own active flag, a layer, a Transform (always the first
// component), further components, and the children it owns.
class GameObject : public Object {
public:
    // Makes an object under `parent` (a scene root when null), in the current scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Adding a component runs its Awake (and OnEnable) at once when the object is active.
    // A Transform-derived type replaces the object's Transform, keeping its local values.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* AddComponentCopy(const T& original);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls f(T*) for each component of type T, in order, without building a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Hierarchy (also reached through Transform).
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

    // The template path this object was built from, when it came from Resources.
    const std::string& PrefabPath() const { return prefabPath_; }
    void SetPrefabPath(std::string path) { prefabPath_ = std::move(path); }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component);
    // keepLocalValues: the new transform takes the old one's position, rotation and scale (a fresh
    // AddComponent); a copy keeps its own.
    void ReplaceTransform(std::unique_ptr<Transform> transform, bool keepLocalValues = true);
    void PropagateActivation(bool becameActive);
    void CollectSubtree(std::vector<GameObject*>& out);

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string tag_ = "Untagged";
    std::string prefabPath_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned));
        return raw;
    } else {
        Attach(std::move(owned));
        return raw;
    }
}

template <class T>
T* GameObject::AddComponentCopy(const T& original) {
    auto owned = std::make_unique<T>(original);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned), false);
    } else {
        Attach(std::move(owned));
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive() && !c->IsPendingDestroy())
            if (auto* t = TypeCast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    for (const auto& c : components_)
        if (c->IsAlive() && !c->IsPendingDestroy())
            if (auto* t = TypeCast<T*>(c.get())) f(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf()) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf()) continue;
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
