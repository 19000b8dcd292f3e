#include "foundation/tessaro/config/GeneralConfigManager.h"

#include "foundation/tessaro/config/ConfigManager.h"

namespace tessaro::config::general {

GeneralConfigManager& GeneralConfigManager::Instance() {
    static GeneralConfigManager instance;
    return instance;
}

const localization::LocalizationConfig* GeneralConfigManager::LocalizationConfig() const {
    return ConfigManager::Instance().GetData<localization::LocalizationConfig>();
}

}  // namespace tessaro::config::general
