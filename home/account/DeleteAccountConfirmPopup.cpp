/*
 * Runs an account deletion behind a typed word, using the same word test as
 * ChooseAccountConfirmPopup. OnOpen resets the state, the text handler switches the button, and
 * the click starts a request whose answers go to OnDeleteEnded while the popup exists. _deleting
 * stays true from request to answer, so a second click cannot start another.
 */
#include "home/account/DeleteAccountConfirmPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/account/AccountViews.h"
#include "home/account/ChooseAccountConfirmPopup.h"
#include "services/backend/GameServices.h"

void DeleteAccountConfirmPopup::OnOpen() {
    BasePopup::OnOpen();
    _deleting = false;
    if (_inputField) _inputField->SetTextWithoutNotify("");
    if (_deleteButton) _deleteButton->SetInteractable(false);
}

void DeleteAccountConfirmPopup::OnInputFieldValueChanged(const std::string& text) {
    if (_deleteButton) _deleteButton->SetInteractable(ChooseAccountConfirmPopup::IsConfirmWord(text));
}

void DeleteAccountConfirmPopup::OnDeleteButtonClicked() {
    if (IsClosing() || _deleting || !_inputField ||
        !ChooseAccountConfirmPopup::IsConfirmWord(_inputField->text()))
        return;
    ScreenSound::Click();
    if (!GameServices::IsSingletonAlive()) return;
    // The flag and the loading popup come before the request, so that an answer arriving during
    // the call finds both in place to undo.
    _deleting = true;
    AccountViews::OpenLoading();
    engine::Ref<DeleteAccountConfirmPopup> self(this);
    // The facade signs in with the stored credential first when no session is open.
    GameServices::I()->DeletePlayfabData(
        [self] {
            AccountViews::RedrawHome();
            if (DeleteAccountConfirmPopup* popup = self.get()) popup->OnDeleteEnded(true);
        },
        [self] {
            if (DeleteAccountConfirmPopup* popup = self.get()) {
                popup->OnDeleteEnded(false);
            } else {
                // With the popup gone OnDeleteEnded cannot run, so a failure closes the loading
                // popup here.
                AccountViews::TryCloseLoading();
            }
        });
}

void DeleteAccountConfirmPopup::OnDeleteEnded(bool succeeded) {
    _deleting = false;
    AccountViews::TryCloseLoading();
    CloseSelf();
    if (!succeeded) AccountViews::OpenNoInternet();
}

void DeleteAccountConfirmPopup::OnCloseButtonClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}
