/*
 * Lists the kinds of reward and gives each a text name through EnumTraits.
 */
#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The kind of a reward.
enum class RewardType : int32_t {
    Booster = 0,
    Currency = 1,
    Skin = 2,
    Shelf = 3,
    Background = 4,
    JigsawPieces = 5
};

template <>
struct molvane::EnumTraits<RewardType> {
    // The size is written out, so a new kind needs a row here and a larger count to have a name.
    static constexpr std::array<molvane::EnumMember<RewardType>, 6> members{{
        {RewardType::Booster, "Booster"},
        {RewardType::Currency, "Currency"},
        {RewardType::Skin, "Skin"},
        {RewardType::Shelf, "Shelf"},
        {RewardType::Background, "Background"},
        {RewardType::JigsawPieces, "JigsawPieces"},
    }};
};
