/*
 * Builds scene objects and runs their components' Awake, OnEnable and OnDisable hooks as activity
 * changes. Create hands a new object to a Scene, which owns it through its roots or its parent's
 * child list, and then gives it a Transform. Later components come in through Attach or
 * ReplaceTransform. The flags awoken_ and enableCalled_ on each component record which hooks have
 * run, so Attach, PropagateActivation and the Scene's destruction code can each pick up where
 * another left off.
 */
#include "engine/core/GameObject.h"

#include "engine/core/LayoutRevision.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent && parent->gameObject() && parent->gameObject()->scene()
                       ? *parent->gameObject()->scene()
                       : Scene::Active();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    // The scene links the object in before it has a Transform, so AddRoot finds transform() null
    // here and skips WorldChanged.
    scene.AddRoot(std::move(owned), parentObject);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = g;
    g->transform_ = t.get();
    g->components_.push_back(std::move(t));
    return g;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    LayoutRevision::Bump();
    // Both values cover the ancestors: under an inactive parent, was and now are both false and no
    // hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectSubtree(out);
}

void GameObject::PropagateActivation(bool becameActive) {
    // Only the objects whose own flags are set change state with their ancestor.
    std::vector<GameObject*> affected;
    // Children are pushed last to first and so popped first to last, which puts each parent ahead
    // of its children in affected.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // An object switched off by its own flag hides its whole subtree, which was inactive
        // before and stays so.
        if (g != this && !g->activeSelf_) continue;
        affected.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    if (!becameActive) {
        for (GameObject* g : affected) {
            // Indexed because a hook may add a component and reallocate the vector.
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (scene_) scene_->Routines().StopAll(c);
                if (c->enableCalled_) {
                    // Cleared before the call, so a nested deactivation from inside OnDisable does
                    // not run the hook again.
                    c->enableCalled_ = false;
                    c->OnDisable();
                }
            }
        }
        return;
    }
    for (GameObject* g : affected) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Checked again for each component, since an earlier hook may have switched this
            // object or an ancestor off.
            if (!c->IsAlive() || !g->activeInHierarchy()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enableCalled_ && g->activeInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->gameObject_ = this;
    components_.push_back(std::move(owned));
    LayoutRevision::Bump();
    if (scene_) scene_->Register(c);
    if (activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched the object off, or off and on again; in the second case
        // PropagateActivation has already run OnEnable and set enableCalled_.
        if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && activeInHierarchy()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    return c;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, bool keepLocalValues) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    if (old && keepLocalValues) {
        replacement->localPosition_ = old->localPosition_;
        replacement->localRotation_ = old->localRotation_;
        replacement->localScale_ = old->localScale_;
    }
    // Handles to the old transform read as empty from here on, before its memory goes in the slot
    // assignment below.
    if (old) old->MarkDead();
    transform_ = replacement.get();
    transform_->awoken_ = true;
    // Children worked their world values out through the old transform.
    for (const auto& child : children_)
        if (Transform* t = child->transform()) t->WorldChanged();
    if (!components_.empty() && components_[0].get() == old)
        components_[0] = std::move(replacement);
    else
        components_.insert(components_.begin(), std::move(replacement));
    LayoutRevision::Bump();
    // Runs last, with the new transform already owned in slot 0, and whether or not the object is
    // active.
    transform_->Awake();
}

}  // namespace engine
