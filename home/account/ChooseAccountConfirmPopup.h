#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"
#include "home/account/AccountInfoView.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

// "Popup/Login/ChooseAccountConfirmPopup": the chosen account's card and a field where the player
// types "CONFIRM" (any case). Confirming the device's progress uploads it; confirming the cloud's
// applies it on the device first, then uploads what was applied. The popup closes at once; the
// callback runs when the upload has answered, whichever way.
class ChooseAccountConfirmPopup : public BasePopup {
public:
    static constexpr const char* STRING_CONFIRM = "CONFIRM";

    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<AccountInfoView> _accountInfoView;
    AccountInfoView::AccountInfoModel _accountInfoModel;
    std::function<void()> _onConfirmCallback;

    void Init(const AccountInfoView::AccountInfoModel& accountInfoModel,
              std::function<void()> onConfirmCallback);
    void OnInputFieldValueChanged(const std::string& text);
    void OnCloseButtonClicked();
    void OnConfirmButtonClicked();

    // Whether a typed text confirms: the word in any case, nothing more or less.
    static bool IsConfirmWord(const std::string& text);
};
