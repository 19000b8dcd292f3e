/*
 * Runs each backend call as a tracked request with a deadline and makes sure that one outcome
 * reaches the caller. The public calls hand their callbacks to Request, which records a Pending
 * entry and starts the client call. The answer, delivered while Update polls the client, must
 * remove that entry before it may report; entries that outlive their deadline are failed by Update
 * instead. Update therefore has to keep running for requests to end.
 */
#include "services/backend/PlayFabManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Velmora::Libs {

namespace {

void LogLine(const std::string& text) {
    engine::Log::Info(PlayFabManager::LOG_TAG + text);
}
void LogError(const std::string& text) {
    engine::Log::Warning(PlayFabManager::LOG_TAG + text);
}

void FillWhenEmpty(std::string& value, const std::string& fromProvider) {
    if (value.empty()) value = fromProvider;
}

}  // namespace

PlayFabError PlayFabManager::NoClientError() {
    PlayFabError error;
    error.Error = "ServiceUnavailable";
    error.ErrorMessage = "no backend client";
    return error;
}

// The text repeats the value of REQUEST_TIME_LIMIT_SECONDS by hand, so the two must be changed
// together.
PlayFabError PlayFabManager::TimeoutError() {
    PlayFabError error;
    error.Error = "RequestTimedOut";
    error.ErrorMessage = "no answer within 15 s";
    return error;
}

// Does nothing until both the client and Delegate are set, so it has to be called after them. A
// setting the client already holds wins over the provider's.
void PlayFabManager::Init() {
    if (_client == nullptr || Delegate == nullptr) return;
    BackendSettings& settings = _client->Settings();
    FillWhenEmpty(settings.TitleId, Delegate->TitleId());
    FillWhenEmpty(settings.DeveloperSecretKey, Delegate->DevelopmentSecretKey());
    FillWhenEmpty(settings.ProductionEnvironmentUrl, Delegate->ProductionEnvironmentUrl());
}

// Ids count up from 1 and are not reused, so an old answer cannot settle a newer request. A
// request tracked at 100.0 s gets the deadline 115.0 s.
uint64_t PlayFabManager::Track(std::function<void(const PlayFabError&)> onTimeout) {
    Pending pending;
    pending.id = _nextId++;
    pending.deadline = engine::Time::unscaledTimeAsDouble() + REQUEST_TIME_LIMIT_SECONDS;
    pending.onTimeout = std::move(onTimeout);
    _pending.push_back(std::move(pending));
    return _pending.back().id;
}

// The weak pointer locks only while _self lives. An answer that comes after OnDestroy thus gets
// false without touching the destroyed manager.
bool PlayFabManager::SettleThrough(const std::weak_ptr<PlayFabManager*>& self, uint64_t id) {
    auto alive = self.lock();
    return alive && (*alive)->Settle(id);
}

// Removing the entry is what decides between answer and timeout: whoever takes it out first
// reports, and the other finds nothing.
bool PlayFabManager::Settle(uint64_t id) {
    auto it = std::find_if(_pending.begin(), _pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == _pending.end()) return false;
    _pending.erase(it);
    return true;
}

void PlayFabManager::Update() {
    // Polled before the deadlines are checked, so an answer that is ready in this frame still
    // counts. With a deadline of 115.0 and a frame at 115.02, it settles its entry here and no
    // timeout follows.
    if (_client) _client->Poll();
    const double now = engine::Time::unscaledTimeAsDouble();
    // Failure callbacks may start new requests: take the expired ones out first.
    std::vector<Pending> expired;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (now >= it->deadline) {
            expired.push_back(std::move(*it));
            // erase returns the entry after the removed one, so the iterator moves on only in the
            // other branch.
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& pending : expired) pending.onTimeout(TimeoutError());
}

void PlayFabManager::OnDestroy() {
    // Waiting requests are dropped without running their timeout callbacks, and resetting _self
    // silences the answers still to come.
    _pending.clear();
    _self.reset();
    SingletonMono::OnDestroy();
}

// The path shared by all requests. `fail` is used twice, as the timeout handler kept by Track and
// as the handler of an error answer; Settle lets just one of them run. `start` is called before
// this returns, so the starters may capture the raw manager pointer.
template <class Result>
void PlayFabManager::Request(Failed fail, const Starter<Result>& start,
                             std::function<void(const Result&)> succeed, std::function<void()> late) {
    if (_client == nullptr) {
        // This failure reaches the caller before the request call returns, and nothing is tracked.
        fail(NoClientError());
        return;
    }
    // Tracked before the client is called, so the entry exists by the time an answer looks for it.
    const uint64_t id = Track(fail);
    start(
        [self = Guard(), id, succeed, late](const Result& result) {
            if (SettleThrough(self, id)) {
                succeed(result);
            } else if (late && self.lock()) {
                // SettleThrough also gives false when the manager is gone, so the guard is checked
                // again: `late` uses the manager and may run only while it exists.
                late();
            }
        },
        [self = Guard(), id, fail](const PlayFabError& error) {
            // An error that comes after the time limit is dropped whole, so it does not end a
            // session either.
            if (!SettleThrough(self, id)) return;
            // The backend no longer knows the session (it expired): the ticket is dropped, so the
            // caller's next request signs in again instead of failing the same way.
            if (error.HttpCode == 401 &&
                (error.Error == "SessionExpired" || error.Error == "NotAuthenticated"))
                if (auto alive = self.lock()) (*alive)->EndSession();
            // Runs after the session was dropped, so a caller that retries from its failure
            // callback already finds no open session.
            fail(error);
        });
}

void PlayFabManager::Login(BackendProvider provider, const char* name, const std::string& token,
                           LoginCompleted onLoginCompleted, Failed onLoginFailed) {
    const std::string prefix = std::string("Login ") + name;
    Request<LoginResult>(
        [prefix, onLoginFailed](const PlayFabError& error) {
            LogError(prefix + " error: " + error.GenerateErrorReport());
            if (onLoginFailed) onLoginFailed(error);
        },
        [this, provider, token](auto onSuccess, auto onError) {
            // The true asks the backend to create the player on a first sign-in, so a new account
            // needs no separate registration.
            _client->LoginWithProvider(provider, token, true, std::move(onSuccess), std::move(onError));
        },
        [prefix, onLoginCompleted](const LoginResult& result) {
            LogLine(prefix + " complete");
            if (onLoginCompleted) onLoginCompleted(result);
        },
        [this, prefix] {
            // Its caller was told of the failure already: the session it opened is not kept.
            LogError(prefix + " answered after the time limit; its session is ended");
            EndSession();
        });
}

void PlayFabManager::LoginFacebook(const std::string& accessToken, LoginCompleted onLoginCompleted,
                                   Failed onLoginFailed) {
    Login(BackendProvider::Facebook, "Facebook", accessToken, std::move(onLoginCompleted),
          std::move(onLoginFailed));
}

void PlayFabManager::LoginGoogle(const std::string& authCode, LoginCompleted onLoginCompleted,
                                 Failed onLoginFailed) {
    Login(BackendProvider::Google, "Google", authCode, std::move(onLoginCompleted), std::move(onLoginFailed));
}

void PlayFabManager::LoginApple(const std::string& identityToken, LoginCompleted onLoginCompleted,
                                Failed onLoginFailed) {
    Login(BackendProvider::Apple, "Apple", identityToken, std::move(onLoginCompleted),
          std::move(onLoginFailed));
}

// Needs an open session, because the identity is linked to that session's player.
void PlayFabManager::LinkFacebookAccount(const std::string& accessToken, LinkCompleted onLinkCompleted,
                                         Failed onLinkFailed) {
    Request<LinkResult>(
        [onLinkFailed](const PlayFabError& error) {
            LogError("Link Facebook error: " + error.GenerateErrorReport());
            if (onLinkFailed) onLinkFailed(error);
        },
        [this, accessToken](auto onSuccess, auto onError) {
            _client->LinkProvider(BackendProvider::Facebook, accessToken, true, std::move(onSuccess),
                                  std::move(onError));
        },
        [onLinkCompleted](const LinkResult& result) {
            LogLine("Link Facebook complete");
            if (onLinkCompleted) onLinkCompleted(result);
        });
}

// Success and failure share one callback, told apart by nullptr. The result pointer refers to the
// client's own object, so a caller should copy what it wants to keep beyond the callback.
void PlayFabManager::SetUserData(const UserDataMap& data, SetUserDataCompleted onSetUserDataCompleted) {
    Request<UpdateUserDataResult>(
        [onSetUserDataCompleted](const PlayFabError& error) {
            LogError("Got error setting user data: " + error.GenerateErrorReport());
            if (onSetUserDataCompleted) onSetUserDataCompleted(nullptr);
        },
        [this, data](auto onSuccess, auto onError) {
            _client->UpdateUserData(data, std::move(onSuccess), std::move(onError));
        },
        [onSetUserDataCompleted](const UpdateUserDataResult& result) {
            LogLine("Successfully updated user data");
            if (onSetUserDataCompleted) onSetUserDataCompleted(&result);
        });
}

void PlayFabManager::GetUserData(const std::string& playFabId, GetUserDataCompleted onGetUserDataCompleted) {
    Request<GetUserDataResult>(
        [onGetUserDataCompleted](const PlayFabError& error) {
            LogError("Got error retrieving user data: " + error.GenerateErrorReport());
            if (onGetUserDataCompleted) onGetUserDataCompleted(nullptr);
        },
        [this, playFabId](auto onSuccess, auto onError) {
            _client->GetUserData(playFabId, std::move(onSuccess), std::move(onError));
        },
        [onGetUserDataCompleted](const GetUserDataResult& result) {
            LogLine("Successfully get user data");
            if (onGetUserDataCompleted) onGetUserDataCompleted(&result);
        });
}

// Without a client this reads as signed out, so callers need no check of their own.
bool PlayFabManager::IsClientLoggedIn() const {
    return _client != nullptr && _client->IsClientLoggedIn();
}

void PlayFabManager::EndSession() {
    if (_client) _client->EndSession();
}

}  // namespace Velmora::Libs
