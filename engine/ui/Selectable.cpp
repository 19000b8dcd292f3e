/*
 * Turns pointer events and the interactable flag into a look for the target graphic. The pointer
 * handlers and setters here change their own state first and then call UpdateTint, which works out
 * the whole look again from the current state. Disabled outranks pressed, and pressed outranks
 * normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/TypeCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

// The target graphic, pointer flags and swapped-out sprite start empty in a copy; OnEnable then
// takes a Graphic from the copy's own object if none was set.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_) {}

void Selectable::OnEnable() {
    if (!targetGraphic_)
        if (Graphic* g = GetComponent<Graphic>()) targetGraphic_ = Ref<Graphic>(g);
    UpdateTint();
}

void Selectable::OnDisable() {
    // Cleared first so that the UpdateTint below no longer sees a press.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::White());
    if (transition_ == Transition::SpriteSwap) UpdateTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pointerDown_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic_.get()) old->SetTint(Color::White());
    targetGraphic_ = Ref<Graphic>(g);
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (transition_ == Transition::SpriteSwap) {
        auto* image = TypeCast<Image*>(g);
        if (!image) return;
        const Sprite* shown = nullptr;
        if (!IsInteractable())
            shown = spriteState_.disabledSprite;
        else if (pointerDown_ && pointerInside_)
            shown = spriteState_.pressedSprite;
        if (shown) {
            // Saves the image's own sprite only on the first swap; going from pressed to disabled
            // would otherwise store the pressed sprite as the one to restore.
            if (!swappedOut_) swappedOut_ = image->sprite();
            image->SetSprite(shown);
        } else if (swappedOut_) {
            image->SetSprite(swappedOut_);
            swappedOut_ = nullptr;
        }
        return;
    }
    if (transition_ != Transition::ColorTint) return;
    Color c = colors_.normalColor;
    if (!IsInteractable())
        c = colors_.disabledColor;
    else if (pointerDown_ && pointerInside_)
        c = colors_.pressedColor;
    float m = colors_.colorMultiplier;
    // With a multiplier of 2, a channel of 0.4 becomes 0.8; alpha is scaled too.
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // pointerDown_ stays set, so sliding back on while still holding shows pressed again.
    pointerInside_ = false;
    UpdateTint();
}

}  // namespace engine
