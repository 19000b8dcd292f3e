/*
 * Defines the badge types and the table that gives their names to code working through EnumTraits.
 * The enum and the table are kept in step by hand.
 */
#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The badges that tell the player something waits behind a button.
enum class ERedDotType : int32_t {
    HomeChristmasButton = 0,
    CollectionThemeTabButton = 1,
    CollectionItemSetTabButton = 2,
    CollectionItemSkinTabButton = 3,
    HomeDailyRewardButton = 4,
    HomeLuckySpinButton = 5
};

template <>
struct molvane::EnumTraits<ERedDotType> {
    // A new type needs its own row here and a larger array size; more rows than the size do not
    // compile.
    static constexpr std::array<molvane::EnumMember<ERedDotType>, 6> members{{
        {ERedDotType::HomeChristmasButton, "HomeChristmasButton"},
        {ERedDotType::CollectionThemeTabButton, "CollectionThemeTabButton"},
        {ERedDotType::CollectionItemSetTabButton, "CollectionItemSetTabButton"},
        {ERedDotType::CollectionItemSkinTabButton, "CollectionItemSkinTabButton"},
        {ERedDotType::HomeDailyRewardButton, "HomeDailyRewardButton"},
        {ERedDotType::HomeLuckySpinButton, "HomeLuckySpinButton"},
    }};
};
