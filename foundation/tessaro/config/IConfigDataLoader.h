#pragma once

#include <memory>

#include "foundation/tessaro/config/ConfigDataBase.h"

namespace tessaro::config {

// A loader names one configuration's text resource and reads it. Concrete loaders register
// themselves (TESSARO_REGISTER_TYPE(MyLoader, tessaro::config::IConfigDataLoader)) and need a
// parameterless constructor; ConfigManager finds and runs them.
class IConfigDataLoader {
public:
    virtual ~IConfigDataLoader();
    // The loaded configuration, or nothing when it cannot be read (the reason is logged).
    virtual std::unique_ptr<ConfigDataBase<>> LoadConfig() = 0;
};

}  // namespace tessaro::config
