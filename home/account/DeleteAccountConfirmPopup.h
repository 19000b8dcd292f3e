#pragma once

#include <string>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

// "Popup/Login/DeleteAccountConfirmPopup": typing "CONFIRM" (any case) enables the delete, which
// resets the cloud's and the device's progress (bought items stay) and signs the account out,
// behind the loading popup. A failure shows the no-internet popup; nothing was reset then.
class DeleteAccountConfirmPopup : public BasePopup {
public:
    static constexpr const char* STRING_CONFIRM = "CONFIRM";

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _deleteButton;

    void OnOpen() override;
    void OnInputFieldValueChanged(const std::string& text);
    void OnDeleteButtonClicked();
    void OnCloseButtonClicked();

private:
    void OnDeleteEnded(bool succeeded);
    bool _deleting = false;
};
