#pragma once

#include <array>

#include "foundation/molvane/EnumTraits.h"

// The identity provider of the saved account; None means signed out.
enum class ELoginType { None = 0, Facebook = 1, Google = 2, AppleId = 3 };

template <>
struct molvane::EnumTraits<ELoginType> {
    static constexpr std::array<molvane::EnumMember<ELoginType>, 4> members{
        {{ELoginType::None, "None"},
         {ELoginType::Facebook, "Facebook"},
         {ELoginType::Google, "Google"},
         {ELoginType::AppleId, "AppleId"}}};
};
