/*
 * Numbers the tutorials and pairs each value with its name for code that goes through
 * molvane::EnumTraits. The values run from 0 to 20 without gaps, and the table below lists the
 * same 21 members in the same order. The two lists are kept in step by hand, so a new tutorial
 * needs an entry in both.
 */
#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The tutorials; each is saved once done in the player profile.
enum class TutorialType : int32_t {
    // The values are written out, so moving a line does not renumber the others. 0 is a real
    // tutorial, and a zero-initialised variable therefore reads as this one, not as "none".
    MATCH_THREE = 0,
    STRIKE_BOOSTER = 1,
    COMBO_BAR = 2,
    FREEZE_BOOSTER = 3,
    STAR_ADDER_BOOSTER = 4,
    EXTRA_TIME_BOOSTER = 5,
    BOX_ADDER_BOOSTER = 6,
    REVEAL_BOOSTER = 7,
    KEY_BOOSTER = 8,
    GRIDS = 9,
    LIMITED_GRID = 10,
    EXTRA_TIME_GRID = 11,
    LOCKED_GRID = 12,
    ADS_BREAK_GRID = 13,
    TRANSFORMATION_BOOSTER = 14,
    EARTHQUAKE_BOOSTER = 15,
    COLLECTION = 16,
    LEADERBOARD = 17,
    CHRISTMAS_EVENT = 18,
    HIDDEN_OBJECT = 19,
    ROLLING_DOOR_BOX = 20,
};

// This specialisation has to be seen before the first use of EnumTraits<TutorialType>; keeping it
// beside the enum ensures that.
template <>
struct molvane::EnumTraits<TutorialType> {
    // The size is part of the type: a 22nd entry does not compile until the 21 is raised.
    static constexpr std::array<molvane::EnumMember<TutorialType>, 21> members{{
        {TutorialType::MATCH_THREE, "MATCH_THREE"},
        {TutorialType::STRIKE_BOOSTER, "STRIKE_BOOSTER"},
        {TutorialType::COMBO_BAR, "COMBO_BAR"},
        {TutorialType::FREEZE_BOOSTER, "FREEZE_BOOSTER"},
        {TutorialType::STAR_ADDER_BOOSTER, "STAR_ADDER_BOOSTER"},
        {TutorialType::EXTRA_TIME_BOOSTER, "EXTRA_TIME_BOOSTER"},
        {TutorialType::BOX_ADDER_BOOSTER, "BOX_ADDER_BOOSTER"},
        {TutorialType::REVEAL_BOOSTER, "REVEAL_BOOSTER"},
        {TutorialType::KEY_BOOSTER, "KEY_BOOSTER"},
        {TutorialType::GRIDS, "GRIDS"},
        {TutorialType::LIMITED_GRID, "LIMITED_GRID"},
        {TutorialType::EXTRA_TIME_GRID, "EXTRA_TIME_GRID"},
        {TutorialType::LOCKED_GRID, "LOCKED_GRID"},
        {TutorialType::ADS_BREAK_GRID, "ADS_BREAK_GRID"},
        {TutorialType::TRANSFORMATION_BOOSTER, "TRANSFORMATION_BOOSTER"},
        {TutorialType::EARTHQUAKE_BOOSTER, "EARTHQUAKE_BOOSTER"},
        {TutorialType::COLLECTION, "COLLECTION"},
        {TutorialType::LEADERBOARD, "LEADERBOARD"},
        {TutorialType::CHRISTMAS_EVENT, "CHRISTMAS_EVENT"},
        {TutorialType::HIDDEN_OBJECT, "HIDDEN_OBJECT"},
        {TutorialType::ROLLING_DOOR_BOX, "ROLLING_DOOR_BOX"},
    }};
};
