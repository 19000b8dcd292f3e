/*
 * Reports a tap on the button as its sub-tab and swaps the two looks to match the current sub-tab.
 */
#include "meta/collection/CollectionTabButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void CollectionTabButton::Init(std::function<void(ECollectionType)> onClick) {
    _onClick = std::move(onClick);
    engine::Button* button = _button.get();
    // A second Init replaces only the callback, since the one listener reads _onClick at tap time.
    if (!button || _listening) return;
    _listening = true;
    button->onClick().AddListener([this] {
        if (_onClick) _onClick(_type);
    });
}

void CollectionTabButton::UpdateButton(ECollectionType current) {
    const bool chosen = current == _type;
    if (engine::GameObject* selected = _selectedGroup.get()) selected->SetActive(chosen);
    if (engine::GameObject* deselected = _deselectedGroup.get()) deselected->SetActive(!chosen);
}
