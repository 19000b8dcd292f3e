/*
 * Pointer clicks and direct calls both go through Press, which ignores them unless the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

Component* Button::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
