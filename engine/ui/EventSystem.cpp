/*
 * Polls the mouse position and button 0 once per Update and turns them into enter, exit, press,
 * drag and click calls. The top-most UI hit gives the target; ProcessPress records who owns the
 * press and who may drag, ProcessDrag and ProcessRelease act on that record, and
 * EndDragAndClearPress wipes it. The handlers share one data_ object, so its fields must be set
 * before a call and cleared after it. Frames without a press return early, so enter and exit
 * follow the pointer only during a press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Current().get();
}

void EventSystem::Awake() {
    if (!Current()) Current() = Ref<EventSystem>(this);
}

void EventSystem::OnEnable() {
    // Takes over only when there is no current system or it is inactive, so a second enabled one
    // doesn't displace the first.
    if (!Current() || !Current()->isActiveAndEnabled()) Current() = Ref<EventSystem>(this);
    // Starts from the present position so that the first delta isn't a jump from an old one.
    lastPosition_ = Vector2(Input::mousePosition());
}

void EventSystem::OnDisable() {
    // The press is cancelled before hover is cleared, so its owner gets pointer up and any drag
    // ends, without a click.
    CancelPress();
    HandleEnterExit(nullptr);
    if (Current().get() == this) Current().reset();
}

void EventSystem::OnDestroy() {
    if (Current().get() == this) Current().reset();
}

std::vector<UIRaycastResult> EventSystem::RaycastAllUI(Vector2 screen) {
    std::vector<UIRaycastResult> hits;
    auto canvases = Canvas::CanvasesInDrawOrder();
    std::vector<CanvasGraphic> items;
    // Canvases and their graphics come in draw order; walking both backwards puts what is drawn
    // last first in the hits.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        items.clear();
        (*it)->CollectGraphics(items);
        for (auto g = items.rbegin(); g != items.rend(); ++g) {
            if (!g->graphic->raycastTarget() || !g->blocksRaycasts) continue;
            if (g->clipped && !g->clip.Contains(screen) &&
                !(screen.x == g->clip.xMax() || screen.y == g->clip.yMax()))
                continue;
            if (!g->graphic->Raycast(screen)) continue;
            // Hits under a non-interactable group are kept, because they must still hide what lies
            // below them.
            hits.push_back({g->graphic->gameObject(), g->graphic, *it, g->interactable});
        }
    }
    return hits;
}

std::optional<UIRaycastResult> EventSystem::RaycastUI(Vector2 screen) {
    auto hits = RaycastAllUI(screen);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool EventSystem::IsPointerOverUI() {
    return RaycastUI(Vector2(Input::mousePosition())).has_value();
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverUI();
}

// Compares the new target's chain of ancestors with the last one. Moving from one button to
// another in the same panel exits the first and enters the second, while the panel gets neither;
// null exits everything.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    std::vector<GameObject*> chain;
    for (GameObject* g = newEnter; g; g = g->parent()) chain.push_back(g);
    // Leave what is no longer under the pointer (innermost first).
    auto old = hovered_;
    // Walks a copy, since a handler that disables this system re-enters this method and replaces
    // hovered_.
    for (auto& ref : old) {
        GameObject* g = ref.get();
        if (!g || std::find(chain.begin(), chain.end(), g) != chain.end()) continue;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(data_); });
    }
    // Enter what is newly under it (innermost first).
    std::vector<Ref<GameObject>> now;
    for (GameObject* g : chain) {
        bool was =
            std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was)
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler* h) { h->OnPointerEnter(data_); });
        now.emplace_back(g);
    }
    hovered_ = std::move(now);
    data_.pointerEnter = Ref<GameObject>(newEnter);
}

void EventSystem::ProcessPress(GameObject* target) {
    // Set even for a null target: a press on empty space stays active until release but has no
    // owner, so it can't click.
    pressActive_ = true;
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.used = false;
    HandleEnterExit(target);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler* h) { h->OnPointerDown(data_); });
    // An object that handles only clicks must still own the press, or ProcessRelease would find
    // nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(target);
    data_.pointerPress = Ref<GameObject>(pressed);
    data_.rawPointerPress = Ref<GameObject>(target);
    // The drag handler may be an ancestor of the pressed object, such as a scrolling area around a
    // button. It is fixed here for the whole press.
    data_.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(target));
    if (GameObject* drag = data_.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        Vector2 moved = data_.position - data_.pressPosition;
        // Measured from the press point, so slow movement adds up. Squares avoid a root: at
        // threshold 10, a move of (6, 8) gives 100, which is not below 100, and the drag starts.
        if (moved.SqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
        data_.dragging = true;
        // Another object's drag takes the press away from its owner. When one object handles both,
        // it keeps the press and can still be clicked on release.
        if (data_.pointerPress.get() != drag) {
            if (GameObject* press = data_.pointerPress.get())
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.reset();
            data_.rawPointerPress.reset();
        }
    }
    // Reads pointerDrag again because the begin handler may have destroyed the object or cancelled
    // the press.
    if (data_.dragging && data_.delta.SqrMagnitude() > 0 && data_.pointerDrag)
        Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler* h) { h->OnDrag(data_); });
}

void EventSystem::EndDragAndClearPress() {
    // The end handler runs before the fields are cleared, so it still sees the drag it is ending.
    if (data_.dragging && data_.pointerDrag)
        Execute<IEndDragHandler>(data_.pointerDrag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressActive_ = false;
}

void EventSystem::ProcessRelease(GameObject* target) {
    if (GameObject* press = data_.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(target);
    // Read again after pointer up, whose handler may have destroyed the object. A click needs the
    // release to resolve to the same handler as the press, so sliding off a button first cancels
    // it.
    GameObject* press = data_.pointerPress.get();
    if (press && press == clickHandler && data_.eligibleForClick) {
        data_.clickCount++;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
    }
    EndDragAndClearPress();
    HandleEnterExit(nullptr);
}

void EventSystem::CancelPress() {
    if (!pressActive_) return;
    if (GameObject* press = data_.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
    EndDragAndClearPress();
}

void EventSystem::Update() {
    Vector2 pos(Input::mousePosition());
    data_.position = pos;
    data_.delta = pos - lastPosition_;
    // Updated on idle frames too, so delta covers one frame's movement only.
    lastPosition_ = pos;
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    if (!down && !up && !held && !pressActive_) return;

    auto hit = RaycastUI(pos);
    // A blocked hit gives no target, yet pointerCurrentRaycast still names the object that was
    // hit.
    GameObject* target = hit && hit->interactable ? hit->gameObject : nullptr;
    data_.pointerCurrentRaycast = Ref<GameObject>(hit ? hit->gameObject : nullptr);

    if (down) ProcessPress(target);
    if (pressActive_ && !down && (held || up)) {
        HandleEnterExit(target);
        ProcessDrag();
    }
    // A press and release seen in the same frame run both steps in one Update, so a very quick tap
    // still clicks.
    if (up && pressActive_) ProcessRelease(target);
    if (!held && !up && pressActive_) ProcessRelease(target);  // the pointer went away unseen
}

}  // namespace engine
