#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/ports/CollectionPorts.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// One sub-tab button of the collection screen, with its chosen and its other look.
class CollectionTabButton : public engine::Component {
public:
    ECollectionType _type = ECollectionType::None;
    engine::Ref<engine::GameObject> _selectedGroup;
    engine::Ref<engine::GameObject> _deselectedGroup;
    engine::Ref<engine::Button> _button;

    // A tap of the button runs `onClick` with the button's sub-tab.
    void Init(std::function<void(ECollectionType)> onClick);
    void UpdateButton(ECollectionType current);

    bool WantsUpdate() const override { return false; }

private:
    std::function<void(ECollectionType)> _onClick;
    bool _listening = false;
};
