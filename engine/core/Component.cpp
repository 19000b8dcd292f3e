/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable hooks, and passes its
 * coroutines to a scheduler. Both depend on the owning GameObject: without one, or while it is
 * inactive in the hierarchy, hooks don't run and coroutines are refused.
 */
#include "engine/core/Component.h"

#include "engine/core/LayoutRevision.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Task.h"

namespace engine {

// The owner and lifecycle flags keep their defaults, so a copy starts unattached and not yet
// awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    LayoutRevision::Bump();
    // Before Awake or on an inactive object, just the flag changes and no hook runs.
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value && !enableCalled_) {
        // Set before the hook runs, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Task<void> routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("[Routine] Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive!");
        return {};
    }
    Scene* scene = gameObject_->scene();
    RoutineScheduler& scheduler = scene ? scene->Routines() : RoutineScheduler::Current();
    // Passing this ties the routine to the component, which is how StopAllCoroutines finds it.
    return scheduler.Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Scene* scene = gameObject_ ? gameObject_->scene() : nullptr;
    (scene ? scene->Routines() : RoutineScheduler::Current()).Stop(handle);
}

void Component::StopAllCoroutines() {
    Scene* scene = gameObject_ ? gameObject_->scene() : nullptr;
    (scene ? scene->Routines() : RoutineScheduler::Current()).StopAll(this);
}

// Null tells the caller that this type has no copy to give.
Component* Component::CloneInto(GameObject&) const {
    return nullptr;
}

}  // namespace engine
