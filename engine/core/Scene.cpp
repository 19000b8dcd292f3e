/*
 * Owns the tree of objects and drives component hooks over a flat registry. Register appends a
 * component, and RunStarts must have started it before RunUpdates or RunLateUpdates will call it.
 * Destruction is either queued by ScheduleDestroy and carried out by ProcessDestroyQueue, or done
 * at once by DestroyNow; both end in the same two functions. Unregistering leaves a null hole in
 * the registry, so passes under way keep their positions, and ProcessDestroyQueue closes the holes
 * later.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/LayoutRevision.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A hook that fails is logged and the frame goes on.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Scene] ") + hook + " of '" +
                   (c->gameObject() ? c->gameObject()->name() : "") + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("[Scene] ") + hook + " of '" +
                   (c->gameObject() ? c->gameObject()->name() : "") + "' failed");
    }
}

Scene*& CurrentScene() {
    static Scene* scene = nullptr;
    return scene;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Clear comes first so that, if this is the current scene, the destruction hooks still find it
    // through Current.
    Clear();
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() {
    return CurrentScene();
}

Scene& Scene::Active() {
    // With no current scene, callers get a lasting fallback. It is not made current, so Current
    // still returns null.
    if (Scene* s = CurrentScene()) return *s;
    static Scene fallback("Fallback");
    return fallback;
}

void Scene::MakeCurrent() {
    CurrentScene() = this;
}

GameObject* Scene::Find(std::string_view name) const {
    // Depth-first with an explicit stack. Pushing in reverse makes the first match in hierarchy
    // order win, a parent before its children.
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->activeInHierarchy() && g->name() == name && !g->IsPendingDestroy()) return g;
        const auto& kids = g->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    // The flag goes on the root because Reload looks at roots alone; the whole tree around the
    // object is kept.
    root->dontDestroyOnLoad_ = true;
}

void Scene::Reload() {
    // Collected first because DestroyNow erases from roots_, which would upset a loop over it.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad_) doomed.push_back(r.get());
    for (GameObject* g : doomed) DestroyNow(g);
    Build();
}

void Scene::Build() {
    if (builder_) builder_(*this);
}

void Scene::Register(Component* c) {
    c->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(c);
}

void Scene::Unregister(Component* c) {
    // The slot must still hold this component, so a stale or unset index (-1) cannot blank another
    // one's entry.
    if (c->registryIndex_ >= 0 && c->registryIndex_ < static_cast<int>(registry_.size()) &&
        registry_[static_cast<size_t>(c->registryIndex_)] == c) {
        registry_[static_cast<size_t>(c->registryIndex_)] = nullptr;
        registryHasHoles_ = true;
    }
    c->registryIndex_ = -1;
}

int Scene::ComponentCount() const {
    int n = 0;
    for (Component* c : registry_)
        if (c) ++n;
    return n;
}

void Scene::RunStarts() {
    // The count is taken once, so components registered by a Start wait for the next pass.
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && !c->started_ && !c->IsPendingDestroy() && c->isActiveAndEnabled()) {
            // Set before the call, so a Start that throws is logged once and not tried again.
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void Scene::RunUpdates() {
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        // A component added during this pass has not had its Start yet and is left out until
        // RunStarts has reached it.
        if (c && c->started_ && c->WantsUpdate() && c->isActiveAndEnabled())
            Guarded(c, "Update", [c] { c->Update(); });
    }
}

void Scene::RunLateUpdates() {
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->WantsUpdate() && c->isActiveAndEnabled())
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

template <class F>
void Scene::ForEachComponent(F&& f) const {
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]) f(c);
}

void Scene::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    });
}

void Scene::SendApplicationQuit() {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    });
}

void Scene::ScheduleDestroy(Object* object) {
    // The pending flag keeps an object from being queued twice.
    if (!object || !object->IsAlive() || object->pendingDestroy_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("[Scene] A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    object->pendingDestroy_ = true;
    destroyQueue_.emplace_back(object);
    LayoutRevision::Bump();
}

void Scene::ProcessDestroyQueue() {
    // Destruction hooks may schedule more; carry those out in the same pass.
    while (!destroyQueue_.empty()) {
        // The queue is moved aside because hooks may append to destroyQueue_ while this batch
        // runs; the outer loop then takes the new entries. An object that already went with its
        // parent reads as null through its Ref and is skipped.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (Object* o = ref.get()) DestroyNow(o);
    }
    if (registryHasHoles_) {
        registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
        // Indices must follow the compaction: [A, null, C] becomes [A, C], and C's index goes from
        // 2 to 1.
        for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = static_cast<int>(i);
        registryHasHoles_ = false;
    }
}

void Scene::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    LayoutRevision::Bump();
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponentNow(c);
    }
}

void Scene::DestroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject();
    routines_.StopAll(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // A component that never ran Awake gets no OnDestroy, and destroyHookRan_ limits the hook to
    // one run.
    if (c->awoken_ && !c->destroyHookRan_) {
        c->destroyHookRan_ = true;
        c->OnDestroy();
    }
    Unregister(c);
    c->MarkDead();
    if (owner) {
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Taken out of the list before it is freed, so the destructor runs after the erase,
            // when the list no longer has an entry for it.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
        }
    }
}

void Scene::DestroyGameObjectNow(GameObject* g) {
    std::vector<GameObject*> subtree;
    g->CollectSubtree(subtree);
    // Marking the whole subtree before any hook runs makes Find pass over it and ScheduleDestroy
    // ignore its objects.
    for (GameObject* o : subtree) o->pendingDestroy_ = true;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            routines_.StopAll(c.get());
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    // A second pass, so that every OnDisable in the subtree comes before the first OnDestroy.
    // Objects are marked dead only after both, which lets the hooks still reach each other through
    // their handles.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ && !c->destroyHookRan_) {
                c->destroyHookRan_ = true;
                c->OnDestroy();
            }
        }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            Unregister(c.get());
            c->MarkDead();
        }
        o->MarkDead();
    }
    auto& siblings = SiblingsOf(g);
    auto it = std::find_if(siblings.begin(), siblings.end(), [g](const auto& p) { return p.get() == g; });
    if (it != siblings.end()) {
        // Freeing this one pointer frees the subtree, since each object owns its children and
        // components.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
    }
}

// Despite the name, a non-null parent takes ownership; the object joins roots_ only when parent is
// null.
void Scene::AddRoot(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->scene_ = this;
    object->parent_ = parent;
    LayoutRevision::Bump();
    if (Transform* t = object->transform()) t->WorldChanged();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject* object) {
    return object->parent_ ? object->parent_->children_ : roots_;
}

void Scene::Reparent(GameObject* object, GameObject* newParent) {
    if (object->parent_ == newParent) return;
    // Read before the move, because the answer depends on the old ancestors.
    bool wasActive = object->activeInHierarchy();
    auto& from = SiblingsOf(object);
    auto it = std::find_if(from.begin(), from.end(), [object](const auto& p) { return p.get() == object; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    // Must be set before the next SiblingsOf call, which picks the destination list from parent_;
    // null leads to roots_.
    object->parent_ = newParent;
    SiblingsOf(object).push_back(std::move(owned));
    LayoutRevision::Bump();
    if (Transform* t = object->transform()) t->WorldChanged();
    bool nowActive = object->activeInHierarchy();
    // Hooks run only if the move changed the effective state: going from an active parent to an
    // inactive one disables the subtree, while a move between two active parents calls nothing.
    if (wasActive != nowActive) object->PropagateActivation(nowActive);
}

// Takes every root, those marked dontDestroyOnLoad_ included. Queue and registry are emptied last
// because the destruction hooks may still add to them.
void Scene::Clear() {
    routines_.Clear();
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    destroyQueue_.clear();
    registry_.clear();
    registryHasHoles_ = false;
}

}  // namespace engine
