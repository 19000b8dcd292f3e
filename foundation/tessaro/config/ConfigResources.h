#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tessaro::config {

// Reading the text of an authored table or configuration, with one clear log line when it fails.
class ConfigResources {
public:
    // The text resource at `path` ("LocalizationConfig", "Configs/ItemConfig"), from the data folder;
    // nothing, with one log line, when there is none.
    static std::optional<std::string> LoadText(std::string_view path);

    // Parses JSON text. On a syntax error logs "[Config] <source>: not valid JSON (...)" with the
    // place of the error, and gives nothing; never throws.
    static std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source);
};

}  // namespace tessaro::config
