#pragma once

#include <array>

#include "foundation/molvane/EnumTraits.h"

// The kinds of ad. The mediation serves Banner, Inter and Reward; the second network AppOpenAd and
// Banner; the last two kinds are served by neither.
enum class AdType { Banner = 0, Inter = 1, Reward = 2, AppOpenAd = 3, CollapsibleBanner = 4, RewardedInterstitial = 5 };

template <>
struct molvane::EnumTraits<AdType> {
    static constexpr std::array<molvane::EnumMember<AdType>, 6> members{{{AdType::Banner, "Banner"},
                                                                         {AdType::Inter, "Inter"},
                                                                         {AdType::Reward, "Reward"},
                                                                         {AdType::AppOpenAd, "AppOpenAd"},
                                                                         {AdType::CollapsibleBanner, "CollapsibleBanner"},
                                                                         {AdType::RewardedInterstitial, "RewardedInterstitial"}}};
};
