#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

// Flag tests on enumerations.
class EnumExtension {
public:
    // True when every bit of `flag` is also set in `self` (a zero flag is always contained). The two
    // values must be of the same enumeration; otherwise std::invalid_argument is thrown.
    template <class E, class F>
    requires std::is_enum_v<E> && std::is_enum_v<F>
    static bool HasFlag(E self, F flag) {
        if constexpr (!std::is_same_v<E, F>) {
            throw std::invalid_argument("flag の型が、現在のインスタンスの型と異なっています。");
        } else {
            const uint64_t bits = ToUInt64(flag);
            return (ToUInt64(self) & bits) == bits;
        }
    }

private:
    template <class E>
    static uint64_t ToUInt64(E value) {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>) {
            return static_cast<uint64_t>(static_cast<int64_t>(static_cast<U>(value)));
        } else {
            return static_cast<uint64_t>(static_cast<U>(value));
        }
    }
};
