#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class Canvas;

// One UI hit.
struct UIRaycastResult {
    GameObject* gameObject = nullptr;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    bool interactable = true;  // false: the hit blocks, but no handler gets the touch
};

// Turns the pointer into UI events, once per frame (in its Update). The UI ray cast goes over every
// canvas, top-most first (canvas sorting order, then hierarchy order: later siblings above earlier
// ones); it only hits raycastTarget graphics whose canvas groups block ray casts and whose masks
// contain the point. A hit under a non-interactable group blocks the touch (it is still "over a UI
// object") but delivers nothing. The object that got the press keeps it until the pointer lifts:
// up and click go to it, and a drag goes to the drag handler found at the press. Once a drag starts
// on another handler than the press's, the press is cancelled (pointer up, no click).
class EventSystem : public Component {
public:
    static EventSystem* current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the pointer is over a UI object now (any blocking hit, interactable or not).
    bool IsPointerOverGameObject() const;
    // The same question without an event system.
    static bool IsPointerOverUI();

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    GameObject* currentPressed() const { return data_.pointerPress.get(); }
    GameObject* currentDragged() const { return data_.dragging ? data_.pointerDrag.get() : nullptr; }
    const PointerEventData& pointerData() const { return data_; }

    // UI ray casts at a screen point.
    static std::optional<UIRaycastResult> RaycastUI(Vector2 screen);
    static std::vector<UIRaycastResult> RaycastAllUI(Vector2 screen);

    // The first object from `start` up that has an enabled handler I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* start);
    // Calls `f` on each enabled handler I of `target`; true when there was one.
    template <class I, class F>
    static bool Execute(GameObject* target, F&& f);
    // Execute on the first object up from `start` that handles I; returns that object.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& f);

private:
    void HandleEnterExit(GameObject* newEnter);
    void ProcessPress(GameObject* target);
    // Ends a drag in progress and forgets the press.
    void EndDragAndClearPress();
    void ProcessRelease(GameObject* target);
    void ProcessDrag();
    void CancelPress();

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    float dragThreshold_ = 10;
    bool pressActive_ = false;
    Vector2 lastPosition_;
};

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent()) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->Components())
            if (TypeCast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsPendingDestroy()) return g;
    }
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* target, F&& f) {
    if (!target || !target->IsAlive()) return false;
    Ref<GameObject> keep(target);
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (TypeCast<I*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& h : handlers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        any = true;
        try {
            f(TypeCast<I*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string("[EventSystem] Handler on '") + (keep ? keep->name() : "") +
                       "' failed: " + e.what());
        }
    }
    return any;
}

template <class I, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* handler = GetEventHandler<I>(start);
    if (handler) Execute<I>(handler, std::forward<F>(f));
    return handler;
}

}  // namespace engine
