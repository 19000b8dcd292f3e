#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"
#include "services/backend/ELoginType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "Popup/AccountPopup": the player's name with its rename button, one sign-in button per identity
// provider (each signs in or out; one provider at a time), and the buttons that save the progress
// to the cloud or delete it. A sign-in runs provider, backend login, download and then the choice
// between the device's and the cloud's progress, behind the loading popup; a failing step closes
// the loading popup and shows the login-failed notice.
class AccountPopup : public BasePopup {
public:
    engine::Ref<engine::Button> _fbSignInButton;
    engine::Ref<engine::Button> _googleSignInButton;
    engine::Ref<engine::Button> _appleSignInButton;
    engine::Ref<engine::Button> _saveAccountButton;
    engine::Ref<engine::Button> _deleteAccountButton;
    engine::Ref<engine::Text> _fbSignInText;
    engine::Ref<engine::Text> _googleSignInText;
    engine::Ref<engine::Text> _appleSignInText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Button> _nameButton;
    engine::Ref<engine::Button> _closeButton;

    void OnOpen() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateSignInGroup();
    void UpdateFbSignInButton();
    void UpdateGoogleSignInButton();
    void UpdateAppleSignInButton();
    void UpdateNameText();
    static void TryCloseLoadingPopup();
    static void ShowLoginFailedPopup();

    void OnClickCloseButton();
    void OnNameButtonClicked();
    void OnSaveAccountButtonClicked();
    void OnDeleteAccountButtonClicked();
    void OnFbSignInButtonClicked() { OnProviderButtonClicked(ELoginType::Facebook); }
    void OnGoogleSignInButtonClicked() { OnProviderButtonClicked(ELoginType::Google); }
    void OnAppleSignInButtonClicked() { OnProviderButtonClicked(ELoginType::AppleId); }

    // The steps of the sign-in sequence.
    void OnProviderSignInCallback(bool isCompleted);
    void OnLoginPlayFabCallback(bool isCompleted);
    void OnGetPlayFabDataCallback(bool isCompleted);

private:
    void OnProviderButtonClicked(ELoginType provider);
    void UpdateProviderButton(ELoginType provider, engine::Button* button, engine::Text* caption);

    engine::Event<>::Token _deleteToken = 0;
};
