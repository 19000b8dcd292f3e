#include "foundation/tessaro/config/ConfigResources.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tessaro::config {

std::optional<std::string> ConfigResources::LoadText(std::string_view path) {
    // The resource layer names the missing path in its own log line.
    return engine::Resources::LoadText(path);
}

std::optional<nlohmann::ordered_json> ConfigResources::ParseJson(std::string_view text,
                                                                 std::string_view source) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string detail = e.what();
        if (const auto pos = detail.find("] "); pos != std::string::npos) detail = detail.substr(pos + 2);
        engine::Log::Error("[Config] " + std::string(source) + ": not valid JSON (" + detail + ")");
        return std::nullopt;
    }
}

}  // namespace tessaro::config
