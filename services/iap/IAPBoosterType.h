/*
 * Defines the boosters a bundle can hold and the table tying each value to the name that config
 * rows use for it.
 */
#pragma once

#include <array>

#include "foundation/molvane/EnumTraits.h"

// The boosters a bundle can hold.
enum class BoosterType {
    Freeze = 0,
    Strike = 1,
    Transformation = 2,
    Earthquake = 3,
    StarAdder = 4,
    ExtraTime = 5,
    Reveal = 6,
    Key = 7,
    Refresh = 8,
    BoxAdder = 9,
};

// The member count is written out, so a new booster needs both an entry here and a larger array
// size.
template <>
struct molvane::EnumTraits<BoosterType> {
    static constexpr std::array<molvane::EnumMember<BoosterType>, 10> members{
        {{BoosterType::Freeze, "Freeze"},
         {BoosterType::Strike, "Strike"},
         {BoosterType::Transformation, "Transformation"},
         {BoosterType::Earthquake, "Earthquake"},
         {BoosterType::StarAdder, "StarAdder"},
         {BoosterType::ExtraTime, "ExtraTime"},
         {BoosterType::Reveal, "Reveal"},
         {BoosterType::Key, "Key"},
         {BoosterType::Refresh, "Refresh"},
         {BoosterType::BoxAdder, "BoxAdder"}}};
};
