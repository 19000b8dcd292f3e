#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

// "Popup/ChangeNamePopup": the player types a new display name. A name is 3 to 20 characters
// once control characters are removed (the profile keeps the same rule); a refused name puts the
// current one back and shows the failure notice, an accepted one the success notice, and the
// caller's callback gets it.
class ChangeNamePopup : public BasePopup {
public:
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::InputField> nameInputField;

    void Init(std::function<void(const std::string&)> callback);
    void OnInputFieldSelected();
    void OnClickConfirmButton();
    void OnClickCloseButton();

private:
    std::function<void(const std::string&)> _callback;
};
