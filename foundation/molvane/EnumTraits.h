#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace molvane {

// One member of an enumeration: its value and its name as written in the code.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

// The members of an enumeration, for code that walks them or converts names. An enumeration makes
// itself known by specialising this template next to its declaration:
//
//   template <>
//   struct molvane::EnumTraits<EGameState> {
//       static constexpr std::array<molvane::EnumMember<EGameState>, 4> members{{
//           {EGameState::Playing, "Playing"}, {EGameState::Lose, "Lose"},
//           {EGameState::Win, "Win"}, {EGameState::Idle, "Idle"}}};
//   };
//
// The members may be listed in any order; EnumMembers gives them in value order.
template <class E>
struct EnumTraits;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
    { EnumTraits<E>::members.size() } -> std::convertible_to<size_t>;
};

namespace enum_detail {

// The order in which values are listed: by their bits read as an unsigned number (so negative
// values come after the positive ones).
template <class E>
constexpr uint64_t SortKey(E value) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<U>(value)));
    } else {
        return static_cast<uint64_t>(static_cast<U>(value));
    }
}

}  // namespace enum_detail

// The members of E in value order (members with equal values keep their listed order).
template <ReflectedEnum E>
std::span<const EnumMember<E>> EnumMembers() {
    static const std::vector<EnumMember<E>> sorted = [] {
        std::vector<EnumMember<E>> members(EnumTraits<E>::members.begin(), EnumTraits<E>::members.end());
        std::stable_sort(members.begin(), members.end(), [](const EnumMember<E>& a, const EnumMember<E>& b) {
            return enum_detail::SortKey(a.value) < enum_detail::SortKey(b.value);
        });
        return members;
    }();
    return sorted;
}

// The name of a member; nothing for a value that no member has.
template <ReflectedEnum E>
std::optional<std::string_view> EnumName(E value) {
    for (const auto& member : EnumMembers<E>()) {
        if (member.value == value) return member.name;
    }
    return std::nullopt;
}

// The member with exactly that name; nothing when there is none.
template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& member : EnumMembers<E>()) {
        if (member.name == name) return member.value;
    }
    return std::nullopt;
}

// The member whose name equals `name` in any letter case (ASCII); nothing when there is none.
template <ReflectedEnum E>
std::optional<E> EnumFromNameIgnoringCase(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& member : EnumMembers<E>()) {
        if (member.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), member.name.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); }))
            return member.value;
    }
    return std::nullopt;
}

// The value as the underlying integer, widened to 64 bits (sign kept).
template <class E>
requires std::is_enum_v<E>
constexpr int64_t EnumToInt64(E value) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace molvane
