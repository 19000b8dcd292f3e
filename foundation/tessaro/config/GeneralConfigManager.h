#pragma once

#include "foundation/tessaro/localization/LocalizationConfig.h"

namespace tessaro::config::general {

// Typed access to the registry's configurations. A plain class for now (a tessaro::Singleton once
// the singleton bases exist).
class GeneralConfigManager {
public:
    static GeneralConfigManager& Instance();

    // The registry's localization table, or nothing.
    const localization::LocalizationConfig* LocalizationConfig() const;
};

}  // namespace tessaro::config::general
