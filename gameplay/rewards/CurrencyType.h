/*
 * Lists the currencies a reward can carry and pairs each with its text through EnumTraits.
 */
#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"

// The currency of a Currency reward.
enum class CurrencyType : int32_t { Coin = 0, Star = 1, Time = 2, None = 3 };

template <>
struct molvane::EnumTraits<CurrencyType> {
    // A new currency needs a row here and a higher count.
    static constexpr std::array<molvane::EnumMember<CurrencyType>, 4> members{{
        {CurrencyType::Coin, "Coin"},
        {CurrencyType::Star, "Star"},
        {CurrencyType::Time, "Time"},
        {CurrencyType::None, "None"},
    }};
};
