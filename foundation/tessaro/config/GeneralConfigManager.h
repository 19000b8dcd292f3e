#pragma once

#include "foundation/tessaro/localization/LocalizationConfig.h"
#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro::config::general {

// Typed access to the registry's configurations.
class GeneralConfigManager : public Singleton<GeneralConfigManager> {
public:
    // The registry's localization table, or nothing (also when the registry is gone).
    const localization::LocalizationConfig* LocalizationConfig() const;
};

}  // namespace tessaro::config::general
