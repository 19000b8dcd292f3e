#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A chest with an open and a closed look.
class ChestButton : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> closeChest;
    engine::Ref<engine::GameObject> openChest;
    engine::Ref<engine::GameObject> checkMarkImage;

    void SetDataView(bool isOpen, std::function<void()> onClickChest);
    void CheckMark(bool isActive);
    void OnClickChest();

    // Builds a chest button under `parent`.
    static ChestButton* Build(engine::Transform* parent, float size);

private:
    std::function<void()> _onClickChest;
};
