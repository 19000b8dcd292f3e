/*
 * Polls the button each frame and shifts its label only when the pressed state changes.
 */
#include "gameplay/screens/PressedLabelNudge.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void PressedLabelNudge::Update() {
    const engine::Button* b = button.get();
    Show(b && b->isPointerDown() && b->isPointerInside() && b->IsInteractable());
}

void PressedLabelNudge::OnDisable() {
    // Update stops while disabled, so the label is put back here.
    Show(false);
}

void PressedLabelNudge::Show(bool pressed) {
    if (pressed == _pressed) return;
    engine::RectTransform* rt = label.get();
    if (!rt) return;
    // Saved only on the press: a rest y of 6 with a drop of 8 gives -2, and release restores 6.
    if (pressed) _rest = rt->anchoredPosition();
    rt->SetAnchoredPosition(pressed ? engine::Vector2{_rest.x, _rest.y - drop} : _rest);
    _pressed = pressed;
}
