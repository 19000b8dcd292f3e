#include "services/backend/GoogleSignInManager.h"

#include "engine/core/Log.h"

namespace Velmora::Libs {

void GoogleSignInManager::Init() {
    if (isInitialized) return;
    GoogleSignInConfiguration configuration;
    configuration.WebClientId = Delegate ? Delegate->WebClientId() : std::string();
    configuration.RequestEmail = true;
    configuration.RequestIdToken = true;
    configuration.RequestAuthCode = true;
    if (_client) _client->Configure(configuration);
    isInitialized = true;
}

engine::Task<void> GoogleSignInManager::Login() {
    _idToken = WAITING;
    if (_client == nullptr) {
        GoogleSignInResult failed;
        failed.Message = "no sign-in client";
        OnAuthenticationFinished(failed);
        co_return;
    }
    _client->SignOut();
    _client->SignIn([self = engine::Ref<GoogleSignInManager>(this)](const GoogleSignInResult& result) {
        if (self) self->OnAuthenticationFinished(result);
    });
    co_await engine::WaitUntil([this] { return _idToken != WAITING; });
}

void GoogleSignInManager::OnAuthenticationFinished(const GoogleSignInResult& result) {
    const bool succeeded = result.Status == GoogleSignInStatus::Succeeded;
    if (result.Status == GoogleSignInStatus::Failed) {
        if (result.HasInnerError) {
            engine::Log::Error("Got Error: " + result.StatusName + " " + result.Message);
        } else {
            engine::Log::Error("Got Unexpected Exception?!?" + result.Message);
        }
    }
    if (OnGoogleLoginAction) OnGoogleLoginAction(succeeded);
    // The auth code first: the id token's change ends the wait of Login.
    _authCode = succeeded ? result.AuthCode : std::string();
    _idToken = succeeded ? result.IdToken : std::string();
}

void GoogleSignInManager::LogOut() {
    if (isInitialized && _client) _client->SignOut();
}

void GoogleSignInManager::Update() {
    if (_client) _client->Poll();
}

}  // namespace Velmora::Libs
