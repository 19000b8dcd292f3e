#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/backend/IBackendClient.h"
#include "services/backend/PlayFabSettingProvider.h"

namespace Velmora::Libs {

// The thin layer between the game and the backend client: configures it, opens a session with an
// identity provider's token, writes and reads the player's user data. It keeps no game state; every
// result goes back through the caller's callbacks, on the main thread. Every request ends within
// REQUEST_TIME_LIMIT_SECONDS of real time: an answer that has not come by then takes the failure
// path, and a late answer is dropped.
class PlayFabManager : public molvane::SingletonMono<PlayFabManager> {
public:
    static constexpr double REQUEST_TIME_LIMIT_SECONDS = 15.0;
    static constexpr const char* LOG_TAG = "[PlayFab] ";

    using LoginCompleted = std::function<void(const LoginResult&)>;
    using LinkCompleted = std::function<void(const LinkResult&)>;
    using Failed = std::function<void(const PlayFabError&)>;
    // Called with the result, or with nullptr when the request failed.
    using SetUserDataCompleted = std::function<void(const UpdateUserDataResult*)>;
    using GetUserDataCompleted = std::function<void(const GetUserDataResult*)>;

    PlayFabSettingProvider* Delegate = nullptr;

    // The backend client (wired once by the composition root; tests give a fake).
    void SetClient(std::shared_ptr<IBackendClient> client) { _client = std::move(client); }
    IBackendClient* Client() const { return _client.get(); }

    // Fills each of the client's settings that is still empty from the provider.
    void Init();

    void LoginFacebook(const std::string& accessToken, LoginCompleted onLoginCompleted, Failed onLoginFailed);
    void LoginGoogle(const std::string& authCode, LoginCompleted onLoginCompleted, Failed onLoginFailed);
    void LoginApple(const std::string& identityToken, LoginCompleted onLoginCompleted, Failed onLoginFailed);
    void LinkFacebookAccount(const std::string& accessToken, LinkCompleted onLinkCompleted,
                             Failed onLinkFailed);
    void SetUserData(const UserDataMap& data, SetUserDataCompleted onSetUserDataCompleted);
    void GetUserData(const std::string& playFabId, GetUserDataCompleted onGetUserDataCompleted);
    bool IsClientLoggedIn() const;
    // Ends the backend session of this run (sign-out, reset).
    void EndSession();

    // Requests that have neither answered nor run out of time.
    int PendingRequestCount() const { return static_cast<int>(_pending.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        uint64_t id = 0;
        double deadline = 0;
        std::function<void(const PlayFabError&)> onTimeout;
    };
    // Registers a request; the returned id is given to Settle by the answer that ends it.
    uint64_t Track(std::function<void(const PlayFabError&)> onTimeout);
    // True (once) when the request is still waiting; false when it ran out of time already.
    bool Settle(uint64_t id);
    // Settle through a guard that reads as gone once this manager is destroyed.
    static bool SettleThrough(const std::weak_ptr<PlayFabManager*>& self, uint64_t id);
    std::weak_ptr<PlayFabManager*> Guard() const { return _self; }
    // Calls the client with the two callbacks of one request.
    template <class Result>
    using Starter =
        std::function<void(std::function<void(const Result&)>, std::function<void(const PlayFabError&)>)>;
    // One request under the time limit: `succeed` or `fail` runs once, on the main thread; `late`
    // runs instead for a success that comes after the limit.
    template <class Result>
    void Request(Failed fail, const Starter<Result>& start, std::function<void(const Result&)> succeed,
                 std::function<void()> late = {});
    void Login(BackendProvider provider, const char* name, const std::string& token,
               LoginCompleted onLoginCompleted, Failed onLoginFailed);
    static PlayFabError NoClientError();
    static PlayFabError TimeoutError();

    std::shared_ptr<PlayFabManager*> _self = std::make_shared<PlayFabManager*>(this);
    std::shared_ptr<IBackendClient> _client;
    std::vector<Pending> _pending;
    uint64_t _nextId = 1;
};

}  // namespace Velmora::Libs
