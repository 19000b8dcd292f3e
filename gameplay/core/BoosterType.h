#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The boosters. Freeze, Strike, Transformation, Earthquake and Refresh are used during a level and
// spent when used; StarAdder, ExtraTime, Reveal, Key and BoxAdder are chosen before a level and spent
// when it ends. Saved counts and tables are keyed by the value (Refresh is declared fifth but is 8).
enum class BoosterType : int32_t {
    Freeze = 0,
    Strike = 1,
    Transformation = 2,
    Earthquake = 3,
    Refresh = 8,
    StarAdder = 4,
    ExtraTime = 5,
    Reveal = 6,
    Key = 7,
    BoxAdder = 9,
};

template <>
struct molvane::EnumTraits<BoosterType> {
    static constexpr std::array<molvane::EnumMember<BoosterType>, 10> members{{
        {BoosterType::Freeze, "Freeze"},
        {BoosterType::Strike, "Strike"},
        {BoosterType::Transformation, "Transformation"},
        {BoosterType::Earthquake, "Earthquake"},
        {BoosterType::Refresh, "Refresh"},
        {BoosterType::StarAdder, "StarAdder"},
        {BoosterType::ExtraTime, "ExtraTime"},
        {BoosterType::Reveal, "Reveal"},
        {BoosterType::Key, "Key"},
        {BoosterType::BoxAdder, "BoxAdder"},
    }};
};

// Used during a level from the HUD and spent at once (Freeze, Strike, Transformation, Earthquake,
// Refresh); the others are chosen before a level and spent at its end.
constexpr bool IsInLevelBooster(BoosterType type) {
    return type == BoosterType::Freeze || type == BoosterType::Strike ||
           type == BoosterType::Transformation || type == BoosterType::Earthquake ||
           type == BoosterType::Refresh;
}
