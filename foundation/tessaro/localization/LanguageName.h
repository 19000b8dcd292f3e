#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Device.h"
#include "foundation/molvane/EnumTraits.h"

// The names of the device languages, as the localization table's members and the log lines use
// them.
template <>
struct molvane::EnumTraits<engine::SystemLanguage> {
    using L = engine::SystemLanguage;
    static constexpr std::array<molvane::EnumMember<L>, 13> members{{
        {L::Chinese, "Chinese"},
        {L::Danish, "Danish"},
        {L::English, "English"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Italian, "Italian"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Portuguese, "Portuguese"},
        {L::Russian, "Russian"},
        {L::Spanish, "Spanish"},
        {L::Vietnamese, "Vietnamese"},
        {L::Unknown, "Unknown"},
    }};
};

namespace tessaro::localization {

// The enumeration name of a language ("English"); "Unknown" for Unknown, and the number for a value
// the enumeration does not name.
std::string LanguageName(engine::SystemLanguage language);
// The name in lower case: the language's member in the localization table ("english").
std::string LanguageMember(engine::SystemLanguage language);
// The language of an enumeration name, in any letter case; nothing for an unknown name.
std::optional<engine::SystemLanguage> ParseLanguage(std::string_view name);

}  // namespace tessaro::localization
