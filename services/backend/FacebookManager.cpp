/*
 * Runs one Facebook login at a time as a coroutine over a callback client. _AccessToken carries
 * the state: Login sets it to WAITING, HandleResult or the time limit overwrites it, and
 * WaitForToken ends as soon as it differs. _attempt numbers the requests so that an answer to an
 * abandoned one is ignored. Update has to keep running, since it polls the client.
 */
#include "services/backend/FacebookManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Velmora::Libs {

// A value outside the enum gives nothing too. CallFBLogin leaves scopes without a name out of the
// request.
std::optional<std::string> FacebookPermissionName(FacebookScope scope) {
    switch (scope) {
        case FacebookScope::PublicProfile:
            return "public_profile";
        case FacebookScope::UserFriends:
            return "user_friends";
        case FacebookScope::UserBirthday:
            return "user_birthday";
        case FacebookScope::UserAgeRange:
            return "user_age_range";
        case FacebookScope::PublishActions:
            return std::nullopt;
        case FacebookScope::UserLocation:
            return "user_location";
        case FacebookScope::UserHometown:
            return "user_hometown";
        case FacebookScope::UserGender:
            return "user_gender";
        case FacebookScope::email:
            return "email";
    }
    return std::nullopt;
}

void FacebookManager::ActivateWhenReady() {
    if (_client && _client->IsInitialized()) {
        _client->ActivateApp();
    } else {
        engine::Log::Warning("Failed to Initialize the Facebook SDK");
    }
}

void FacebookManager::Init() {
    if (_client == nullptr) return;
    if (_client->IsInitialized()) {
        _client->ActivateApp();
        return;
    }
    // The first callback may come after this object is gone, hence the Ref. The second stops game
    // time while the game is hidden and sets the scale to 1 afterwards, whatever it was before.
    _client->Init(
        [self = engine::Ref<FacebookManager>(this)] {
            if (self) self->ActivateWhenReady();
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

engine::Task<void> FacebookManager::Login(std::vector<FacebookScope> scopes) {
    // Set before the request: CallFBLogin can finish at once when there is no client, and
    // WaitForToken then returns without waiting.
    _AccessToken = WAITING;
    LogOut();
    // Real time: the login also works while the game's time is frozen.
    co_await engine::WaitRealtime(1.0f);
    if (scopes.empty()) scopes = {FacebookScope::PublicProfile, FacebookScope::email};
    CallFBLogin(0, scopes);
    engine::Task<void> wait = WaitForToken();
    co_await wait;
}

engine::Task<void> FacebookManager::WaitForToken() {
    // Unscaled time, because a time scale of 0 would keep the limit from being reached.
    const double deadline = engine::Time::unscaledTimeAsDouble() + SIGN_IN_TIME_LIMIT_SECONDS;
    auto waiting = [this] { return _AccessToken == std::optional<std::string>(WAITING); };
    co_await engine::WaitUntil(
        [&waiting, deadline] { return !waiting() || engine::Time::unscaledTimeAsDouble() >= deadline; });
    if (waiting()) {
        ++_attempt;  // its answer, should it still come, is dropped
        engine::Log::Info("Error Response:\nno answer within the time limit");
        if (OnLoginAction) OnLoginAction(false);
        _AccessToken = "Error";
    }
}

void FacebookManager::CallFBLogin(int /*mode*/, const std::vector<FacebookScope>& scopes) {
    std::vector<std::string> permissions;
    for (FacebookScope scope : scopes) {
        if (auto name = FacebookPermissionName(scope)) permissions.push_back(*name);
    }
    if (_client == nullptr) {
        HandleResult(nullptr);
        return;
    }
    // The answer counts only while its number is current. If request 1 runs out of time, _attempt
    // becomes 2 and the late answer carrying 1 is dropped.
    const uint64_t attempt = ++_attempt;
    _client->LogInWithReadPermissions(
        permissions, [self = engine::Ref<FacebookManager>(this), attempt](const FacebookLoginResult* result) {
            if (self && self->_attempt == attempt) self->HandleResult(result);
        });
}

// Ends a login with one listener call and one token text. The listener runs first and so still
// reads WAITING; the final text is there once Login has returned.
void FacebookManager::HandleResult(const FacebookLoginResult* result) {
    auto finish = [this](bool outcome, std::string token) {
        if (OnLoginAction) OnLoginAction(outcome);
        _AccessToken = std::move(token);
    };
    if (result == nullptr) {
        finish(false, "");
    } else if (!result->Error.empty()) {
        engine::Log::Info("Error Response:\n" + result->Error);
        finish(false, "Error");
    } else if (result->Cancelled) {
        // The provider's raw answer stays out of the log.
        engine::Log::Info("Canceled Response:\n");
        finish(false, "Cancel");
    } else if (result->RawResult.empty()) {
        engine::Log::Info("Empty Response\n");
        finish(false, "");
    } else {
        // A login reported as successful can still leave an empty token, which callers have to
        // check for.
        auto token = _client ? _client->CurrentAccessToken() : std::nullopt;
        finish(true, token.value_or(""));
    }
}

void FacebookManager::LogOut() {
    if (_client && _client->IsLoggedIn()) _client->LogOut();
}

void FacebookManager::Update() {
    if (_client) _client->Poll();
}

}  // namespace Velmora::Libs
