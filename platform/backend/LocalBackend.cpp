/*
 * Assembles the backend for this device. Start either takes the given address or opens an
 * in-process server on the loopback interface, then builds the HTTP client, the identity provider
 * and the key store around that one address. WireInto hands these shared objects to the account
 * facade and its companions. A failure to open the folder, database, key or port ends in nullptr,
 * with nothing left half started for the caller.
 */
#include "platform/backend/LocalBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/backend/AccountNamePopup.h"
#include "platform/backend/SecretFile.h"
#include "platform/backend/SqliteBackendStore.h"
#include "services/backend/GameServices.h"

namespace platform {

namespace {

// The region of the machine's locale ("de_DE.UTF-8" gives "DE"), which the in-process service
// answers as the player's country; "US" when the locale names none.
std::string LocaleCountry() {
    // The first variable that is set and not empty decides alone: with LC_ALL "C" and LANG
    // "de_DE.UTF-8" the answer is "US".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale(value);
        const size_t underscore = locale.find('_');
        // Two characters must follow the underscore: "de_DE" has it at 2 and a size of 5, which
        // just fits, while "de_D" falls back.
        if (underscore == std::string::npos || underscore + 3 > locale.size()) return "US";
        const std::string region = locale.substr(underscore + 1, 2);
        if (std::isupper(static_cast<unsigned char>(region[0])) &&
            std::isupper(static_cast<unsigned char>(region[1])))
            return region;
        return "US";
    }
    return "US";
}

}  // namespace

std::unique_ptr<BackendServer> OpenBackendServer(const std::filesystem::path& folder,
                                                 BackendServerOptions options) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // One server per folder: a second one would race the first over the database.
    const int lock = ::open((folder / "backend.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (lock >= 0) ::close(lock);
        engine::Log::Error("[Backend] " + folder.string() + " is in use by another backend server");
        return nullptr;
    }
    // A shared_ptr runs its deleter even for a null pointer, so this closes the descriptor and
    // releases the lock. Declared before the store, it outlives it on the early returns below.
    auto held = std::shared_ptr<void>(nullptr, [lock](void*) { ::close(lock); });
    auto store = std::make_shared<SqliteBackendStore>(folder / "backend.db");
    if (!store->IsOpen()) return nullptr;
    auto key = ReadOrCreateSecretFile(folder / "signing.key", 32);
    if (!key) return nullptr;
    auto server = std::make_unique<BackendServer>(std::move(store), std::move(*key), std::move(options));
    server->Keep(std::move(held));
    return server;
}

std::unique_ptr<LocalBackend> LocalBackend::Start(const LocalBackendOptions& options) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<LocalBackend> backend(new LocalBackend());
    backend->address_ = options.address;
    if (backend->address_.empty()) {
        BackendServerOptions serverOptions;
        serverOptions.titleId = options.titleId;
        serverOptions.countryCode = LocaleCountry();
        serverOptions.workerThreads = 4;  // it serves this one device
        backend->server_ = OpenBackendServer(options.dataFolder / "backend", serverOptions);
        // Port 0 lets the system choose a free port, so the address can be read from the server
        // only after Start.
        if (!backend->server_ || backend->server_->Start("127.0.0.1", 0) < 0) {
            engine::Log::Error("[PlayFab] the local backend service cannot start in " +
                               (options.dataFolder / "backend").string());
            return nullptr;
        }
        backend->address_ = backend->server_->Address();
    }
    backend->client_ = std::make_shared<HttpBackendClient>(backend->address_);
    std::shared_ptr<IAccountNamePrompt> prompt = options.prompt;
    if (!prompt) prompt = std::make_shared<PopupAccountNamePrompt>();
    backend->identity_ = std::make_shared<LocalIdentityProvider>(backend->address_, std::move(prompt));
    backend->keys_ = std::make_shared<FileKeyStore>(options.dataFolder / "keys");
    return backend;
}

LocalBackend::~LocalBackend() {
    // The client's workers finish before the service they talk to stops.
    client_.reset();
    identity_.reset();
    // Null when an outside address is used; there is then no service to stop.
    if (server_) server_->Stop();
}

// Companions are optional, and one that is absent is skipped. Both sign-ins share the same
// identity_, so one Poll on it delivers the answers of either.
void LocalBackend::WireInto(GameServices& services) const {
    services.SetKeyStore(keys_);
    if (auto* playFab = services.GetComponent<Velmora::Libs::PlayFabManager>()) playFab->SetClient(client_);
    if (auto* google = services.GetComponent<Velmora::Libs::GoogleSignInManager>()) {
        google->SetClient(std::make_shared<LocalGoogleSignIn>(identity_));
    }
    if (auto* facebook = services.GetComponent<Velmora::Libs::FacebookManager>()) {
        facebook->SetClient(std::make_shared<LocalFacebookLogin>(identity_));
    }
}

}  // namespace platform
