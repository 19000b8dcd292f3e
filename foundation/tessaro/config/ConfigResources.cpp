#include "foundation/tessaro/config/ConfigResources.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/json/JsonReader.h"

namespace tessaro::config {

std::optional<std::string> ConfigResources::LoadText(std::string_view path) {
    // The resource layer names the missing path in its own log line.
    return engine::Resources::LoadText(path);
}

std::optional<nlohmann::ordered_json> ConfigResources::ParseJson(std::string_view text,
                                                                 std::string_view source) {
    // Nothing that reads a table walks deeper than a few levels; the reader refuses deeper text up
    // front, which keeps every later walk over the value (copies, comparisons, messages) shallow.
    std::string error;
    auto json = molvane::JsonReader::Parse(text, &error, kMaxDepth);
    if (!json) engine::Log::Error("[Config] " + std::string(source) + ": not valid JSON (" + error + ")");
    return json;
}

}  // namespace tessaro::config
