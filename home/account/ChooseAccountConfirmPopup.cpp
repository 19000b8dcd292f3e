/*
 * Holds back an account choice until a word is typed, then carries it out. Init stores the model
 * and the callback, each text change sets the button anew, and the confirm click closes the popup
 * and hands the work to GameServices.
 */
#include "home/account/ChooseAccountConfirmPopup.h"

#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/account/AccountViews.h"
#include "services/backend/GameServices.h"

bool ChooseAccountConfirmPopup::IsConfirmWord(const std::string& text) {
    std::string upper = text;
    // toupper is undefined for negative values, which bytes of non-ASCII text give where char is
    // signed, hence the cast to unsigned char. "Confirm" becomes "CONFIRM" and passes; "confirm "
    // keeps its space and fails.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == STRING_CONFIRM;
}

void ChooseAccountConfirmPopup::Init(const AccountInfoView::AccountInfoModel& accountInfoModel,
                                     std::function<void()> onConfirmCallback) {
    // Clearing without notifying skips OnInputFieldValueChanged, so the button is switched off
    // separately.
    if (_inputField) _inputField->SetTextWithoutNotify("");
    if (_confirmButton) _confirmButton->SetInteractable(false);
    _accountInfoModel = accountInfoModel;
    _onConfirmCallback = std::move(onConfirmCallback);
    if (AccountInfoView* card = _accountInfoView.get()) card->Init(_accountInfoModel);
}

void ChooseAccountConfirmPopup::OnInputFieldValueChanged(const std::string& text) {
    if (_confirmButton) _confirmButton->SetInteractable(IsConfirmWord(text));
}

void ChooseAccountConfirmPopup::OnCloseButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

void ChooseAccountConfirmPopup::OnConfirmButtonClicked() {
    if (IsClosing() || !_inputField || !IsConfirmWord(_inputField->text())) return;
    ScreenSound::Click();
    // The callback and the cloud flag are copied before CloseSelf, so nothing after it reads the
    // popup's members.
    std::function<void()> callback = _onConfirmCallback;
    const bool cloud = !_accountInfoModel.isLocalAccount;
    CloseSelf();
    // With no services there is no answer to wait for, so the callback runs at once.
    if (!GameServices::IsSingletonAlive()) {
        if (callback) callback();
        return;
    }
    GameServices* services = GameServices::I();
    if (cloud) {
        services->SaveDataToLocal();
        // The applied copy goes into the save file and shows at home, whatever the upload does.
        if (UserData* user = UserData::I()) user->SetDataChanged(true);
        AccountViews::RedrawHome();
    }
    services->SetDataPlayFab([callback](const Velmora::Libs::UpdateUserDataResult*) {
        if (callback) callback();
    });
}
