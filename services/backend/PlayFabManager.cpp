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

PlayFabError PlayFabManager::TimeoutError() {
    PlayFabError error;
    error.Error = "RequestTimedOut";
    error.ErrorMessage = "no answer within 15 s";
    return error;
}

void PlayFabManager::Init() {
    if (_client == nullptr || Delegate == nullptr) return;
    BackendSettings& settings = _client->Settings();
    FillWhenEmpty(settings.TitleId, Delegate->TitleId());
    FillWhenEmpty(settings.DeveloperSecretKey, Delegate->DevelopmentSecretKey());
    FillWhenEmpty(settings.ProductionEnvironmentUrl, Delegate->ProductionEnvironmentUrl());
}

uint64_t PlayFabManager::Track(std::function<void(const PlayFabError&)> onTimeout) {
    Pending pending;
    pending.id = _nextId++;
    pending.deadline = engine::Time::unscaledTimeAsDouble() + REQUEST_TIME_LIMIT_SECONDS;
    pending.onTimeout = std::move(onTimeout);
    _pending.push_back(std::move(pending));
    return _pending.back().id;
}

bool PlayFabManager::SettleThrough(const std::weak_ptr<PlayFabManager*>& self, uint64_t id) {
    auto alive = self.lock();
    return alive && (*alive)->Settle(id);
}

bool PlayFabManager::Settle(uint64_t id) {
    auto it = std::find_if(_pending.begin(), _pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == _pending.end()) return false;
    _pending.erase(it);
    return true;
}

void PlayFabManager::Update() {
    if (_client) _client->Poll();
    const double now = engine::Time::unscaledTimeAsDouble();
    // Failure callbacks may start new requests: take the expired ones out first.
    std::vector<Pending> expired;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (now >= it->deadline) {
            expired.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& pending : expired) pending.onTimeout(TimeoutError());
}

void PlayFabManager::OnDestroy() {
    _pending.clear();
    _self.reset();
    SingletonMono::OnDestroy();
}

void PlayFabManager::Login(BackendProvider provider, const char* name, const std::string& token,
                           LoginCompleted onLoginCompleted, Failed onLoginFailed) {
    const std::string prefix = std::string("Login ") + name;
    auto fail = [prefix, onLoginFailed](const PlayFabError& error) {
        LogError(prefix + " error: " + error.GenerateErrorReport());
        if (onLoginFailed) onLoginFailed(error);
    };
    if (_client == nullptr) {
        fail(NoClientError());
        return;
    }
    const uint64_t id = Track(fail);
    _client->LoginWithProvider(
        provider, token, true,
        [self = Guard(), id, prefix, onLoginCompleted](const LoginResult& result) {
            if (!SettleThrough(self, id)) return;
            LogLine(prefix + " complete");
            if (onLoginCompleted) onLoginCompleted(result);
        },
        [self = Guard(), id, fail](const PlayFabError& error) {
            if (SettleThrough(self, id)) fail(error);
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

void PlayFabManager::LinkFacebookAccount(const std::string& accessToken, LinkCompleted onLinkCompleted,
                                         Failed onLinkFailed) {
    auto fail = [onLinkFailed](const PlayFabError& error) {
        LogError("Link Facebook error: " + error.GenerateErrorReport());
        if (onLinkFailed) onLinkFailed(error);
    };
    if (_client == nullptr) {
        fail(NoClientError());
        return;
    }
    const uint64_t id = Track(fail);
    _client->LinkProvider(
        BackendProvider::Facebook, accessToken, true,
        [self = Guard(), id, onLinkCompleted](const LinkResult& result) {
            if (!SettleThrough(self, id)) return;
            LogLine("Link Facebook complete");
            if (onLinkCompleted) onLinkCompleted(result);
        },
        [self = Guard(), id, fail](const PlayFabError& error) {
            if (SettleThrough(self, id)) fail(error);
        });
}

void PlayFabManager::SetUserData(const UserDataMap& data, SetUserDataCompleted onSetUserDataCompleted) {
    auto fail = [onSetUserDataCompleted](const PlayFabError& error) {
        LogError("Got error setting user data: " + error.GenerateErrorReport());
        if (onSetUserDataCompleted) onSetUserDataCompleted(nullptr);
    };
    if (_client == nullptr) {
        fail(NoClientError());
        return;
    }
    const uint64_t id = Track(fail);
    _client->UpdateUserData(
        data,
        [self = Guard(), id, onSetUserDataCompleted](const UpdateUserDataResult& result) {
            if (!SettleThrough(self, id)) return;
            LogLine("Successfully updated user data");
            if (onSetUserDataCompleted) onSetUserDataCompleted(&result);
        },
        [self = Guard(), id, fail](const PlayFabError& error) {
            if (SettleThrough(self, id)) fail(error);
        });
}

void PlayFabManager::GetUserData(const std::string& playFabId, GetUserDataCompleted onGetUserDataCompleted) {
    auto fail = [onGetUserDataCompleted](const PlayFabError& error) {
        LogError("Got error retrieving user data: " + error.GenerateErrorReport());
        if (onGetUserDataCompleted) onGetUserDataCompleted(nullptr);
    };
    if (_client == nullptr) {
        fail(NoClientError());
        return;
    }
    const uint64_t id = Track(fail);
    _client->GetUserData(
        playFabId,
        [self = Guard(), id, onGetUserDataCompleted](const GetUserDataResult& result) {
            if (!SettleThrough(self, id)) return;
            LogLine("Successfully get user data");
            if (onGetUserDataCompleted) onGetUserDataCompleted(&result);
        },
        [self = Guard(), id, fail](const PlayFabError& error) {
            if (SettleThrough(self, id)) fail(error);
        });
}

bool PlayFabManager::IsClientLoggedIn() const {
    return _client != nullptr && _client->IsClientLoggedIn();
}

void PlayFabManager::EndSession() {
    if (_client) _client->EndSession();
}

}  // namespace Velmora::Libs
