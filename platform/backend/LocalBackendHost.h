#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "platform/backend/LocalBackend.h"

namespace platform {

// Keeps the backend of this platform for as long as the account facade's object lives: the
// composition root calls Install once, after adding GameServices and its companions.
class LocalBackendHost : public engine::Component {
public:
    // Starts the backend (in-process when no address is set), gives its clients to the facade's
    // companions and its key storage to the facade. Nothing (and a log line) when it cannot start:
    // the game then runs with the cloud unavailable, every request ending in its failure path.
    static LocalBackendHost* Install(GameServices& services, LocalBackendOptions options);

    LocalBackend* Backend() const { return backend_.get(); }
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override { backend_.reset(); }

private:
    std::unique_ptr<LocalBackend> backend_;
};

}  // namespace platform
