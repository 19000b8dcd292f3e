/*
 * Compares two strings by equality or containment, with or without ASCII case. Folding is done by
 * hand, so the result does not depend on the locale.
 */
#include "foundation/molvane/StringExtension.h"

#include <string>

namespace molvane {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToAsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

// Folds one character at a time and so makes no copies; the length check first keeps both indexes
// in range.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool StringExtension::IsMatchWith(std::string_view self, std::string_view comparedString,
                                  EStringMatchType matchType) {
    switch (matchType) {
        case EStringMatchType::Exactly:
            return self == comparedString;
        case EStringMatchType::Exactly_IgnoreCase:
            return EqualsIgnoreCase(self, comparedString);
        case EStringMatchType::Contains:
            // An empty comparedString is found at position 0, so both containment modes accept it
            // for every self.
            return self.find(comparedString) != std::string_view::npos;
        case EStringMatchType::Contains_IgnoreCase:
            return ToAsciiLower(self).find(ToAsciiLower(comparedString)) != std::string::npos;
    }
    return false;
}

}  // namespace molvane
