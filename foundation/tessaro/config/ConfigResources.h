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
    // Text nested deeper than kMaxDepth arrays and objects is refused the same way, before it is
    // parsed.
    static std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source);

    // The deepest nesting a table or configuration may use (a table file is an object holding a
    // list of row objects whose members hold lists or objects of plain values: 4 levels).
    static constexpr int kMaxDepth = 16;
};

}  // namespace tessaro::config
