#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/BackendServer.h"
#include "platform/backend/FileKeyStore.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/LocalIdentityProvider.h"

class GameServices;

namespace platform {

// A backend service with its database and signing key in `folder` ("backend.db",
// "signing.key"); nullptr when the database or the key cannot be opened, or when another server
// holds the folder ("backend.lock").
std::unique_ptr<BackendServer> OpenBackendServer(const std::filesystem::path& folder,
                                                 BackendServerOptions options);

struct LocalBackendOptions {
    // The player's data folder: the device's key storage, and the in-process service's files.
    std::filesystem::path dataFolder;
    // The backend's address; empty starts the service in-process on 127.0.0.1.
    std::string address;
    std::string titleId;
    // Asks the account name at sign-in; the window's dialog (AccountNamePopup) when none is given.
    std::shared_ptr<IAccountNamePrompt> prompt;
};

// What the game needs of the backend on this platform: the client, the identity providers, the
// device's key storage and, when no address is set, the service itself in this process.
class LocalBackend {
public:
    static std::unique_ptr<LocalBackend> Start(const LocalBackendOptions& options);
    ~LocalBackend();

    const std::string& Address() const { return address_; }
    BackendServer* Server() const { return server_.get(); }
    const std::shared_ptr<HttpBackendClient>& Client() const { return client_; }
    const std::shared_ptr<LocalIdentityProvider>& Identity() const { return identity_; }

    // Gives the clients to the companions on the account facade's object and the key storage to it.
    void WireInto(GameServices& services) const;

private:
    LocalBackend() = default;
    std::unique_ptr<BackendServer> server_;
    std::string address_;
    std::shared_ptr<HttpBackendClient> client_;
    std::shared_ptr<LocalIdentityProvider> identity_;
    std::shared_ptr<FileKeyStore> keys_;
};

}  // namespace platform
