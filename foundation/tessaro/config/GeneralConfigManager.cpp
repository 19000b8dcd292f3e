/*
 * Looks the table up in the registry on every call; the pointer is borrowed and the table belongs
 * to ConfigManager.
 */
#include "foundation/tessaro/config/GeneralConfigManager.h"

#include "foundation/tessaro/config/ConfigManager.h"

namespace tessaro::config::general {

const localization::LocalizationConfig* GeneralConfigManager::LocalizationConfig() const {
    ConfigManager* registry = ConfigManager::Instance();
    return registry ? registry->GetData<localization::LocalizationConfig>() : nullptr;
}

}  // namespace tessaro::config::general
