/*
 * Pairs the listed ad kinds with their text names for molvane's enum helpers; a new row also needs
 * the array size of 6 raised.
 */
#pragma once

#include <array>

#include "foundation/molvane/EnumTraits.h"
#include "gameplay/ports/ServicesPorts.h"

template <>
struct molvane::EnumTraits<AdType> {
    static constexpr std::array<molvane::EnumMember<AdType>, 6> members{
        {{AdType::Banner, "Banner"},
         {AdType::Inter, "Inter"},
         {AdType::Reward, "Reward"},
         {AdType::AppOpenAd, "AppOpenAd"},
         {AdType::CollapsibleBanner, "CollapsibleBanner"},
         {AdType::RewardedInterstitial, "RewardedInterstitial"}}};
};
