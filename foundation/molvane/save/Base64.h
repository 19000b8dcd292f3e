#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvane {

// Base64 of RFC 4648 (standard alphabet, with padding).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not well-formed Base64 (wrong length, characters or padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace molvane
