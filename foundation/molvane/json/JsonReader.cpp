#include "foundation/molvane/json/JsonReader.h"

namespace molvane {

std::optional<JsonReader::TooDeep> JsonReader::FindTooDeep(std::string_view text, int maxDepth) {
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

std::string JsonReader::DeepMessage(const TooDeep& deep, int maxDepth) {
    return "nested deeper than " + std::to_string(maxDepth) + " levels at line " + std::to_string(deep.line) +
           ", column " + std::to_string(deep.column);
}

std::string JsonReader::ParseMessage(const nlohmann::json::exception& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
    std::string detail = e.what();
    if (const auto pos = detail.find("] "); pos != std::string::npos) detail = detail.substr(pos + 2);
    return detail;
}

}  // namespace molvane
