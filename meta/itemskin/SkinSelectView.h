#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
struct ItemData;

// One item of the skin chooser: the item's picture, with the chosen look while it wears the
// chooser's skin. A tap hands the item to the chooser.
class SkinSelectView : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _selectedGroup;
    engine::Ref<engine::GameObject> _unSelectedGroup;
    engine::Ref<engine::Button> _button;

    void Init(const std::string& itemId, const std::string& skinId,
              std::function<void(const std::string&)> action);
    void RefreshUI();
    void OnButtonClicked();

    const std::string& ItemId() const { return _itemId; }
    bool IsSelectedLook() const;

    bool WantsUpdate() const override { return false; }

private:
    std::string _itemId;
    std::string _skinId;
    std::function<void(const std::string&)> _onButtonClicked;
    const ItemData* _itemData = nullptr;
};
