#pragma once

#include <functional>
#include <string>

#include "services/backend/BackendTypes.h"

namespace Velmora::Libs {

// The game backend's client: transport, request and answer formats and the session. Requests return
// at once; every answer (success or error) is delivered by Poll() on the thread that calls it, the
// main thread. Each request gets exactly one of its two callbacks.
class IBackendClient {
public:
    using ErrorCallback = std::function<void(const PlayFabError&)>;

    virtual ~IBackendClient() = default;

    virtual BackendSettings& Settings() = 0;

    // Opens a session with an identity provider's token; createAccount makes the player on first use.
    virtual void LoginWithProvider(BackendProvider provider, const std::string& token, bool createAccount,
                                   std::function<void(const LoginResult&)> onSuccess,
                                   ErrorCallback onError) = 0;
    // Links a provider identity to the player of the open session.
    virtual void LinkProvider(BackendProvider provider, const std::string& token, bool forceLink,
                              std::function<void(const LinkResult&)> onSuccess, ErrorCallback onError) = 0;
    // Creates or replaces each given key of the session's player; no key is removed.
    virtual void UpdateUserData(const UserDataMap& data,
                                std::function<void(const UpdateUserDataResult&)> onSuccess,
                                ErrorCallback onError) = 0;
    // Reads every key of a player.
    virtual void GetUserData(const std::string& playFabId,
                             std::function<void(const GetUserDataResult&)> onSuccess,
                             ErrorCallback onError) = 0;

    // A session opened by a login of this run is held.
    virtual bool IsClientLoggedIn() const = 0;
    // Ends the session here and at the backend; later requests need a new login.
    virtual void EndSession() = 0;

    // Delivers the answers that have arrived.
    virtual void Poll() = 0;
};

}  // namespace Velmora::Libs
