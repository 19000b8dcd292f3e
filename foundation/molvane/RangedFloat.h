#pragma once

namespace molvane {

// A pair of bounds for an authored field that the editor shows as a range slider.
struct RangedFloat {
    float min = 0;
    float max = 0;
    constexpr RangedFloat() = default;
    constexpr RangedFloat(float min_, float max_) : min(min_), max(max_) {}
    constexpr bool operator==(const RangedFloat&) const = default;
};

}  // namespace molvane
