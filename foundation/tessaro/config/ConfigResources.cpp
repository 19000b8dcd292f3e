#include "foundation/tessaro/config/ConfigResources.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tessaro::config {

std::optional<std::string> ConfigResources::LoadText(std::string_view path) {
    // The resource layer names the missing path in its own log line.
    return engine::Resources::LoadText(path);
}

std::optional<ConfigResources::TooDeep> ConfigResources::FindTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t line = 1;
    size_t column = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return TooDeep{line, column};
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> ConfigResources::ParseJson(std::string_view text,
                                                                 std::string_view source) {
    // Nothing that reads a table walks deeper than a few levels; refusing deeper text up front
    // keeps every later walk over the value (copies, comparisons, messages) shallow.
    if (auto deep = FindTooDeep(text, kMaxDepth)) {
        engine::Log::Error("[Config] " + std::string(source) + ": not valid JSON (nested deeper than " +
                           std::to_string(kMaxDepth) + " levels at line " + std::to_string(deep->line) +
                           ", column " + std::to_string(deep->column) + ")");
        return std::nullopt;
    }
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
