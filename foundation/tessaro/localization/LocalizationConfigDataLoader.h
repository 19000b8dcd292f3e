#pragma once

#include <string>

#include "foundation/tessaro/config/ConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationConfig.h"

namespace tessaro::localization {

// Loads the localization table from the text resource "LocalizationConfig"
// (data/LocalizationConfig.json). Found by ConfigManager through its registration.
class LocalizationConfigDataLoader : public config::ConfigDataLoader<LocalizationConfig> {
public:
    std::string ResourcesPath() const override;
};

}  // namespace tessaro::localization
