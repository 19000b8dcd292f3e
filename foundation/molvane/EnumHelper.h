#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/molvane/EnumTraits.h"

namespace molvane {

// Conversions of an enumeration's members (see EnumTraits) into insertion-ordered maps and lists,
// all in the enumeration's value order.
template <ReflectedEnum T>
class EnumHelper {
public:
    // Each value as a 32-bit integer, with its name.
    static std::vector<std::pair<int32_t, std::string>> ConvertToDictionaryKeyInt() {
        std::vector<std::pair<int32_t, std::string>> map;
        for (const auto& member : EnumMembers<T>())
            map.emplace_back(static_cast<int32_t>(member.value), std::string(member.name));
        return map;
    }

    // The reverse: each name with its value as a 32-bit integer.
    static std::vector<std::pair<std::string, int32_t>> ConvertToDictionaryKeyString() {
        std::vector<std::pair<std::string, int32_t>> map;
        for (const auto& member : EnumMembers<T>())
            map.emplace_back(std::string(member.name), static_cast<int32_t>(member.value));
        return map;
    }

    static std::vector<int32_t> ConvertToListInt() {
        std::vector<int32_t> values;
        for (const auto& member : EnumMembers<T>()) values.push_back(static_cast<int32_t>(member.value));
        return values;
    }
};

}  // namespace molvane
