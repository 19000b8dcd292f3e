#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every weak handle to it. `alive` turns false when the object's destruction
// is carried out (at the end of the frame), before its memory goes.
struct ObjectControl {
    Object* object = nullptr;
    bool alive = true;
};

// Base of every scene object and component: a name, an instance id, and a control block that weak
// handles (`Ref`) observe.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);  // a copy is a new object with the same name
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // False once the object's destruction has been carried out.
    bool IsAlive() const { return control_->alive; }
    // True from the Destroy call until the destruction is carried out.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }

protected:
    friend class Scene;
    friend class GameObject;
    // Assigning one object's state to another (ComponentExtension::CopyComponent) keeps the
    // target's identity: its name, instance id and handles stay its own.
    Object& operator=(const Object&) { return *this; }
    void MarkDead() { control_->alive = false; }
    bool pendingDestroy_ = false;

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<ObjectControl> control_;
};

// A weak handle that reads as empty once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: handles are made from plain pointers everywhere
        if (p) {
            control_ = static_cast<const Object*>(p)->Control();
            ptr_ = p;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return (control_ && control_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        control_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<ObjectControl> control_;
    T* ptr_ = nullptr;
};

// True when the pointer names a live object (the engine's "destroyed counts as empty" test).
inline bool IsAlive(const Object* o) {
    return o != nullptr && o->IsAlive();
}

// Schedules the object (a GameObject with its subtree, or a single component) for destruction at the
// end of the frame. Destroying twice, or destroying nothing, is harmless.
void Destroy(Object* object);
// Destroys at once, with the same hooks.
void DestroyImmediate(Object* object);

}  // namespace engine
