/*
 * Turns a callback-style sign-in into one awaitable step. Login starts an attempt and waits on
 * _idToken, which holds WAITING until OnAuthenticationFinished overwrites it. Update has to keep
 * polling the client meanwhile, since that is how the answer arrives.
 */
#include "services/backend/GoogleSignInManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Velmora::Libs {

void GoogleSignInManager::Init() {
    // Later calls stop here, so the client and Delegate must be set before the first one.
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
    // Numbers the attempt so that an answer to an older one is ignored: if attempt 1 times out,
    // the counter moves to 2 and an answer carrying 1 no longer matches.
    const uint64_t attempt = ++_attempt;
    _client->SignIn(
        [self = engine::Ref<GoogleSignInManager>(this), attempt](const GoogleSignInResult& result) {
            if (self && self->_attempt == attempt) self->OnAuthenticationFinished(result);
        });
    const double deadline = engine::Time::unscaledTimeAsDouble() + SIGN_IN_TIME_LIMIT_SECONDS;
    co_await engine::WaitUntil(
        [this, deadline] { return _idToken != WAITING || engine::Time::unscaledTimeAsDouble() >= deadline; });
    if (_idToken == WAITING) {
        ++_attempt;  // its answer, should it still come, is dropped
        GoogleSignInResult failed;
        failed.Message = "no answer within the time limit";
        OnAuthenticationFinished(failed);
    }
}

void GoogleSignInManager::OnAuthenticationFinished(const GoogleSignInResult& result) {
    // A canceled sign-in counts as not succeeded but logs nothing.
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
    // The empty text of a failure also differs from WAITING, so it ends the wait too.
    _idToken = succeeded ? result.IdToken : std::string();
}

void GoogleSignInManager::LogOut() {
    if (isInitialized && _client) _client->SignOut();
}

void GoogleSignInManager::Update() {
    if (_client) _client->Poll();
}

}  // namespace Velmora::Libs
