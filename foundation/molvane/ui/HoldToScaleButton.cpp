/*
 * Scales the object according to one hold flag: a press on an interactable button sets it, exit
 * and enter switch the scale while it is set, and release or disabling clears it. Awake must
 * record the base scale before the first press.
 */
#include "foundation/molvane/ui/HoldToScaleButton.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace molvane {

void HoldToScaleButton::Awake() {
    _baseScale = transform()->localScale();
    _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (!_scaleTarget) _scaleTarget = engine::Ref<engine::Transform>(transform());
}

void HoldToScaleButton::OnPointerDown(engine::PointerEventData&) {
    // A template may add the button after this component: look again when none was found at creation.
    if (!_button) _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    engine::Button* button = _button.get();
    // Without a button the press does not count, so later exit and enter events change nothing.
    _onHold = button && button->interactable();
    if (_onHold) transform()->SetLocalScale(_scaleValue);
}

void HoldToScaleButton::OnPointerExit(engine::PointerEventData&) {
    if (_onHold) transform()->SetLocalScale(_baseScale);
}

void HoldToScaleButton::OnPointerEnter(engine::PointerEventData&) {
    if (_onHold) transform()->SetLocalScale(_scaleValue);
}

void HoldToScaleButton::OnPointerUp(engine::PointerEventData&) {
    _onHold = false;
    transform()->SetLocalScale(_baseScale);
}

void HoldToScaleButton::OnDisable() {
    // Clearing the flag keeps a later enter event from enlarging the object without a new press.
    _onHold = false;
    transform()->SetLocalScale(_baseScale);
}

}  // namespace molvane
