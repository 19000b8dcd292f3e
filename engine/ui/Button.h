#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that reports a click (press and release on it) through onClick, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : Selectable(other) {}
    Component* CloneInto(GameObject& target) const override;

    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button as a finger would (when active and interactable).
    void Press();

private:
    UIEvent<> onClick_;
};

}  // namespace engine
