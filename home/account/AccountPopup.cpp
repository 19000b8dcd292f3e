/*
 * Runs the account screen and its sign-in chain. A provider button starts a login whose callbacks
 * lead on to the backend login, the download and finally the popup that chooses between two sets
 * of progress. The buttons keep no state of their own: they are redrawn from GameServices whenever
 * something may have changed. Callbacks can arrive late, so each one reaches this popup through a
 * Ref and tests it; in the sign-in steps a popup that is gone ends the chain and only the loading
 * popup is closed.
 */
#include "home/account/AccountPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/device/DeviceInfo.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/account/AccountViews.h"
#include "home/account/ChooseAccountPopup.h"
#include "home/leaderboard/ChangeNamePopup.h"
#include "services/backend/GameServices.h"

namespace {

struct ProviderCaptions {
    const char* signOut;
    const char* signIn;
};

// The default branch serves AppleId, but it would also answer None with the Apple captions; the
// callers here pass only the three providers.
ProviderCaptions CaptionsOf(ELoginType provider) {
    switch (provider) {
        case ELoginType::Facebook:
            return {"STRING_SIGN_OUT_FACEBOOK", "STRING_SIGN_IN_FACEBOOK"};
        case ELoginType::Google:
            return {"STRING_SIGN_OUT_GOOGLE", "STRING_SIGN_IN_GOOGLE"};
        default:
            return {"STRING_SIGN_OUT_APPLE", "STRING_SIGN_IN_APPLE"};
    }
}

// Gives null while no services singleton is alive, so each caller has to test the result before
// using it.
GameServices* Services() {
    return GameServices::IsSingletonAlive() ? GameServices::I() : nullptr;
}

}  // namespace

void AccountPopup::OnOpen() {
    BasePopup::OnOpen();
    UpdateSignInGroup();
    UpdateNameText();
    // On a platform that is neither iOS nor Android both buttons are hidden, which leaves
    // Facebook, whose visibility is not touched here.
    if (_appleSignInButton) _appleSignInButton->gameObject()->SetActive(molvane::DeviceInfo::IsIOS);
    if (_googleSignInButton) _googleSignInButton->gameObject()->SetActive(molvane::DeviceInfo::IsAndroid);
}

void AccountPopup::OnEnable() {
    BasePopup::OnEnable();
    engine::Ref<AccountPopup> self(this);
    // Subscribed only while enabled. The token is kept because OnDisable needs it to remove
    // exactly this listener; a second subscription without a removal would lose the first token.
    _deleteToken = GameServices::OnDeleteDataPlayFab.Add([self] {
        if (AccountPopup* popup = self.get()) popup->UpdateSignInGroup();
    });
}

void AccountPopup::OnDisable() {
    GameServices::OnDeleteDataPlayFab.Remove(_deleteToken);
    _deleteToken = 0;
    BasePopup::OnDisable();
}

void AccountPopup::UpdateSignInGroup() {
    GameServices* services = Services();
    // Saving needs both the services' permission and a login, while deleting needs only the login.
    // Without services both are false and both buttons are disabled.
    const bool allowSave = services && services->IsAllowSave();
    UpdateFbSignInButton();
    UpdateGoogleSignInButton();
    UpdateAppleSignInButton();
    UpdateNameText();
    const bool loggedIn = services && services->HaveLoggedIn();
    if (_saveAccountButton) _saveAccountButton->SetInteractable(allowSave && loggedIn);
    if (_deleteAccountButton) _deleteAccountButton->SetInteractable(loggedIn);
}

void AccountPopup::UpdateProviderButton(ELoginType provider, engine::Button* button, engine::Text* caption) {
    GameServices* services = Services();
    // Without services the saved provider reads as None, so the button offers a sign-in and stays
    // enabled; the click handler then returns early.
    const ELoginType saved = services ? services->AccountLoginType() : ELoginType::None;
    const ProviderCaptions captions = CaptionsOf(provider);
    if (caption) {
        const GameLocalization* localization = GameLocalization::I();
        const char* key = saved == provider ? captions.signOut : captions.signIn;
        caption->SetText(localization ? localization->GetString(key) : std::string(key));
    }
    // One provider at a time: with Google saved, the Google button stays enabled as the sign-out,
    // while Facebook and Apple are disabled until that sign-out is done.
    if (button) button->SetInteractable(saved == ELoginType::None || saved == provider);
}

void AccountPopup::UpdateFbSignInButton() {
    UpdateProviderButton(ELoginType::Facebook, _fbSignInButton.get(), _fbSignInText.get());
}
void AccountPopup::UpdateGoogleSignInButton() {
    UpdateProviderButton(ELoginType::Google, _googleSignInButton.get(), _googleSignInText.get());
}
void AccountPopup::UpdateAppleSignInButton() {
    UpdateProviderButton(ELoginType::AppleId, _appleSignInButton.get(), _appleSignInText.get());
}

void AccountPopup::UpdateNameText() {
    const UserData* user = UserData::I();
    // A missing profile and a profile without a display name both give an empty text.
    if (_nameText) _nameText->SetText(user ? user->DisplayName().value_or("") : std::string());
}

void AccountPopup::TryCloseLoadingPopup() {
    AccountViews::TryCloseLoading();
}

void AccountPopup::ShowLoginFailedPopup() {
    AccountViews::ShowNotice("STRING_LOGIN_FAILED_NOTICE");
}

void AccountPopup::OnClickCloseButton() {
    // A tap during the closing is dropped, so neither the sound nor CloseSelf runs a second time.
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

void AccountPopup::OnNameButtonClicked() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* popup = ui ? ui->Open<ChangeNamePopup>(Define::UIName::CHANGE_NAME_POPUP) : nullptr;
    engine::Ref<AccountPopup> self(this);
    if (popup)
        popup->Init([self](const std::string&) {
            // The name passed in is ignored; the text is read from the profile again, so the label
            // shows what was really stored.
            if (AccountPopup* account = self.get()) account->UpdateNameText();
        });
}

void AccountPopup::OnSaveAccountButtonClicked() {
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I())
        ui->Open(Define::UIName::SAVE_ACCOUNT_CONFIRM_POPUP);
}

void AccountPopup::OnDeleteAccountButtonClicked() {
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::DELETE_ACCOUNT_POPUP);
}

void AccountPopup::OnProviderButtonClicked(ELoginType provider) {
    ScreenSound::Click();
    GameServices* services = Services();
    // The connection is tested before anything opens, for signing out as well as signing in, so
    // this exit has no loading popup to close.
    if (!molvane::DeviceInfo::HasInternet()) {
        AccountViews::OpenNoInternet();
        return;
    }
    if (!services) return;
    // Opened only after the early returns. From here on, an added exit has to close the loading
    // popup itself.
    AccountViews::OpenLoading();
    engine::Ref<AccountPopup> self(this);
    // Pressing the provider that is already saved means signing out; for another one the sign-in
    // below runs.
    if (services->AccountLoginType() == provider) {
        auto signedOut = [self] {
            if (AccountPopup* popup = self.get()) popup->UpdateSignInGroup();
            // This is static and sits outside the test above, so the loading popup closes even
            // when the account popup is gone.
            TryCloseLoadingPopup();
        };
        if (provider == ELoginType::Facebook)
            services->LogoutFacebook(signedOut);
        else if (provider == ELoginType::Google)
            services->LogoutGoogle(signedOut);
        else
            services->LogoutApple(signedOut);
        return;
    }
    auto step = [self](bool ok) {
        if (AccountPopup* popup = self.get()) {
            popup->OnProviderSignInCallback(ok);
        } else {
            TryCloseLoadingPopup();
        }
    };
    // The login calls return a routine that has to be started, here on this popup, and report
    // through the step callback; the logouts above are called directly.
    if (provider == ELoginType::Facebook)
        StartCoroutine(services->LoginFacebook(step));
    else if (provider == ELoginType::Google)
        StartCoroutine(services->LoginGoogle(step));
    else
        StartCoroutine(services->LoginApple(step));
}

void AccountPopup::OnProviderSignInCallback(bool isCompleted) {
    GameServices* services = Services();
    if (!isCompleted || !services) {
        TryCloseLoadingPopup();
        ShowLoginFailedPopup();
        return;
    }
    engine::Ref<AccountPopup> self(this);
    services->LoginPlayFab([self](bool ok) {
        if (AccountPopup* popup = self.get()) {
            popup->OnLoginPlayFabCallback(ok);
        } else {
            TryCloseLoadingPopup();
        }
    });
}

void AccountPopup::OnLoginPlayFabCallback(bool isCompleted) {
    GameServices* services = Services();
    if (!isCompleted || !services) {
        TryCloseLoadingPopup();
        // The provider step has already succeeded at this point, so the buttons are read from the
        // services again before the notice opens.
        UpdateSignInGroup();
        ShowLoginFailedPopup();
        return;
    }
    engine::Ref<AccountPopup> self(this);
    services->GetDataPlayFab([self](bool ok) {
        if (AccountPopup* popup = self.get()) {
            popup->OnGetPlayFabDataCallback(ok);
        } else {
            TryCloseLoadingPopup();
        }
    });
}

void AccountPopup::OnGetPlayFabDataCallback(bool isCompleted) {
    // Closed before the result is looked at, so neither the notice nor the choice opens with the
    // loading popup still up.
    TryCloseLoadingPopup();
    // The choice needs this sequence's download: a failed one is a failed sign-in.
    if (!isCompleted) {
        UpdateSignInGroup();
        ShowLoginFailedPopup();
        return;
    }
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* choose = ui ? ui->Open<ChooseAccountPopup>(Define::UIName::CHOOSE_ACCOUNT_POPUP) : nullptr;
    engine::Ref<AccountPopup> self(this);
    if (choose)
        choose->Init([self] {
            if (AccountPopup* popup = self.get()) popup->UpdateSignInGroup();
        });
}
