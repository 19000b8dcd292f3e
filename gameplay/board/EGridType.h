#pragma once

#include <cstdint>
#include <string_view>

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

// The kind's name, as the shelf templates under "Prefabs/Grids/" are named; empty for a value that
// names no kind.
constexpr std::string_view GridTypeName(EGridType type) {
    switch (type) {
        case EGridType::None:
            return "None";
        case EGridType::Normal:
            return "Normal";
        case EGridType::Locked:
            return "Locked";
        case EGridType::Limited:
            return "Limited";
        case EGridType::Bonus:
            return "Bonus";
        case EGridType::Extra:
            return "Extra";
        case EGridType::Ads:
            return "Ads";
        case EGridType::Roller:
            return "Roller";
    }
    return {};
}
