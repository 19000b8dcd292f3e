#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/molvane/EnumTraits.h"

// The game's enumeration utilities over the members listed by molvane::EnumTraits<T>.
template <molvane::ReflectedEnum T>
class EnumUtility {
public:
    // True when one of T's members has exactly that name.
    static bool ContainsKey(std::string_view tagetKey) {
        return molvane::EnumFromName<T>(tagetKey).has_value();
    }

    // Runs the action for every member of T in value order.
    static void ExcuteActionInAllValue(const std::function<void(T)>& action) {
        if (!action) return;
        for (const auto& member : molvane::EnumMembers<T>()) action(member.value);
    }

    static int GetTypeNum() { return static_cast<int>(molvane::EnumMembers<T>().size()); }

    // The member with that name (exact case); a decimal number (optionally signed) is read as the
    // value itself. Throws std::invalid_argument for any other text, std::out_of_range for a number
    // that T's underlying type cannot hold.
    static T KeyToType(std::string_view targetKey) {
        if (auto member = molvane::EnumFromName<T>(targetKey)) return *member;
        using U = std::underlying_type_t<T>;
        std::string_view digits = targetKey;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        U number{};
        const char* end = digits.data() + digits.size();
        auto [ptr, ec] = std::from_chars(digits.data(), end, number);
        if (!digits.empty() && ptr == end && ec == std::errc{}) return static_cast<T>(number);
        if (!digits.empty() && ptr == end && ec == std::errc::result_out_of_range)
            throw std::out_of_range("EnumUtility: " + std::string(targetKey) +
                                    " is beyond the range of the enumeration");
        throw std::invalid_argument("EnumUtility: '" + std::string(targetKey) +
                                    "' is no member of the enumeration");
    }

    // The number as a T, whether or not a member has it.
    static T NoToType(int targetNo) { return static_cast<T>(targetNo); }
};
