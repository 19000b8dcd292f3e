/*
 * Logs tracking-consent events and keeps the last status received. Init only writes two log lines
 * and leaves attStatus and IsATTRequest untouched.
 */
#include "services/review/ContextScreenManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Velmora::Libs {

void ContextScreenManager::Init() {
    engine::Log::Info("Request ATT");
    engine::Log::Info("The tracking authorization status is not asked for: the platform is not iOS");
}

void ContextScreenManager::AuthorizationTrackingReceived(int32_t status) {
    attStatus = status;
    engine::Log::Info("Tracking status received: " + std::to_string(status));
}

}  // namespace Velmora::Libs
