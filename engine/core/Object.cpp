/*
 * Gives each object its identity and routes destruction requests to the current Scene. Without a
 * current scene, both destroy functions do nothing.
 */
#include "engine/core/Object.h"

#include "engine/core/Scene.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), control_(std::make_shared<ObjectControl>()) {
    control_->object = this;
}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

// Delegating to the default constructor gives the copy its own id and control block, so handles to
// the original never follow it.
Object::Object(const Object& other) : Object() {
    name_ = other.name_;
}

Object::~Object() {
    control_->alive = false;
    control_->object = nullptr;
}

void Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Scene* scene = Scene::Current()) scene->ScheduleDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (Scene* scene = Scene::Current()) scene->DestroyNow(object);
}

}  // namespace engine
