#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "platform/backend/IAccountNamePrompt.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace platform {

// The window's sign-in dialog of the local identity provider ("Popup/AccountNamePopup"): the
// player types an account name and confirms, or cancels. A name the provider would refuse is
// named in the hint line and the dialog stays open. Each opening answers once.
class AccountNamePopup : public molvane::BaseUIView {
public:
    static constexpr const char* ID = "Popup/AccountNamePopup";

    void Init(std::function<void(std::optional<std::string>)> onAnswer);
    void OnClickConfirm();
    void OnClickCancel();
    void HandleOnKeyBack() override { OnClickCancel(); }

    engine::InputField* NameField() const { return _nameField.get(); }
    engine::Text* HintText() const { return _hintText.get(); }
    engine::Button* ConfirmButton() const { return _confirmButton.get(); }
    engine::Button* CancelButton() const { return _cancelButton.get(); }

    // Set by the template.
    void Bind(engine::InputField* nameField, engine::Text* hintText, engine::Button* confirm,
              engine::Button* cancel);

private:
    void Answer(std::optional<std::string> name);

    engine::Ref<engine::InputField> _nameField;
    engine::Ref<engine::Text> _hintText;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Button> _cancelButton;
    std::function<void(std::optional<std::string>)> _onAnswer;
};

// Asks the name with AccountNamePopup through the view manager; with no view manager the answer is
// "cancelled".
class PopupAccountNamePrompt : public IAccountNamePrompt {
public:
    void Ask(std::function<void(std::optional<std::string>)> onAnswer) override;
};

}  // namespace platform
