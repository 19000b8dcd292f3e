/*
 * Holds an on/off state and keeps its graphic and group in step with it. A click goes through
 * Press to Set, which stores the state, has the group turn the others off, shows or hides the
 * graphic and then notifies.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle(const Toggle& other) : Selectable(other), isOn_(other.isOn_) {}

Component* Toggle::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->RegisterToggle(this);
        // Joining while on turns the other members off without calling their listeners.
        if (isOn_) g->NotifyToggleOn(this, false);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the group is told, so the other toggles' listeners already see this one on.
    // The others are switched by Set(false), which skips the group call.
    isOn_ = value;
    if (value)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

void Toggle::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_) {
        ToggleGroup* g = group_.get();
        // Blocks the press only; SetIsOn(false) from code still switches it off.
        if (g && !g->allowSwitchOff()) return;
    }
    SetIsOn(!isOn_);
}

}  // namespace engine
