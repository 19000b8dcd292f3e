/*
 * Starts a LocalBackend, wires it into the account facade and parks it in a component on the same
 * object.
 */
#include "platform/backend/LocalBackendHost.h"

#include "engine/core/GameObject.h"
#include "services/backend/GameServices.h"

namespace platform {

LocalBackendHost* LocalBackendHost::Install(GameServices& services, LocalBackendOptions options) {
    if (options.titleId.empty()) options.titleId = services.TitleId();
    auto backend = LocalBackend::Start(options);
    if (!backend) return nullptr;
    backend->WireInto(services);
    // Added only after a successful start, so a failure leaves the object unchanged.
    auto* host = services.gameObject()->AddComponent<LocalBackendHost>();
    host->backend_ = std::move(backend);
    return host;
}

}  // namespace platform
