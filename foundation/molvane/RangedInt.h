#pragma once

#include <cstdint>

namespace molvane {

// A pair of whole-number bounds for an authored field.
struct RangedInt {
    int32_t min = 0;
    int32_t max = 0;
    constexpr RangedInt() = default;
    constexpr RangedInt(int32_t min_, int32_t max_) : min(min_), max(max_) {}
    constexpr bool operator==(const RangedInt&) const = default;
};

}  // namespace molvane
