#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The kind of a shelf unit on the board. The values are stored in the level texts.
enum class EGridType : int32_t {
    None = 0,  // an empty position with no shelf
    Normal = 1,
    Locked = 2,
    Limited = 3,
    Bonus = 4,
    Extra = 5,
    Ads = 6,
    Roller = 7,
};

inline constexpr int32_t kGridTypeMin = 0;
inline constexpr int32_t kGridTypeMax = 7;

// True when `value` names one of the kinds above.
constexpr bool IsKnownGridType(int32_t value) {
    return value >= kGridTypeMin && value <= kGridTypeMax;
}

template <>
struct molvane::EnumTraits<EGridType> {
    // The names are those of the shelf templates under "Prefabs/Grids/".
    static constexpr std::array<molvane::EnumMember<EGridType>, 8> members{{{EGridType::None, "None"},
                                                                            {EGridType::Normal, "Normal"},
                                                                            {EGridType::Locked, "Locked"},
                                                                            {EGridType::Limited, "Limited"},
                                                                            {EGridType::Bonus, "Bonus"},
                                                                            {EGridType::Extra, "Extra"},
                                                                            {EGridType::Ads, "Ads"},
                                                                            {EGridType::Roller, "Roller"}}};
};
