#pragma once

#include <cstdint>
#include <string_view>

namespace molvane {

enum class EStringMatchType : int32_t {
    Exactly = 0,
    Exactly_IgnoreCase = 1,
    Contains = 2,
    Contains_IgnoreCase = 3,
};

class StringExtension {
public:
    // Exactly: byte-wise equality; Exactly_IgnoreCase: equality ignoring case; Contains: `self`
    // contains `comparedString`; Contains_IgnoreCase: containment ignoring case. Case is folded for
    // the ASCII letters only; other characters compare as they are.
    static bool IsMatchWith(std::string_view self, std::string_view comparedString,
                            EStringMatchType matchType = EStringMatchType::Exactly);
};

}  // namespace molvane
