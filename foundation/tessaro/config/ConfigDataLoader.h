#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/tessaro/config/ConfigResources.h"
#include "foundation/tessaro/config/IConfigDataLoader.h"

namespace tessaro::config {

// Loads the configuration `T` from the JSON text resource that ResourcesPath() names.
template <class T>
class ConfigDataLoader : public IConfigDataLoader {
public:
    std::unique_ptr<ConfigDataBase<>> LoadConfig() override {
        const std::string path = ResourcesPath();
        auto text = ConfigResources::LoadText(path);
        if (!text) return nullptr;
        return ReadConfig(*text, path);
    }

    // The resource path of the configuration's JSON text.
    virtual std::string ResourcesPath() const = 0;

    // Reads `T` from JSON text; nothing when the text is not JSON or holds nothing usable.
    static std::unique_ptr<T> ReadConfig(std::string_view text, std::string_view source) {
        auto json = ConfigResources::ParseJson(text, source);
        if (!json) return nullptr;
        auto config = std::make_unique<T>();
        if (!config->ReadJson(*json, source)) return nullptr;
        return config;
    }
};

}  // namespace tessaro::config
