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
    static constexpr std::array<molvane::EnumMember<L>, 44> members{{
        {L::Afrikaans, "Afrikaans"},
        {L::Arabic, "Arabic"},
        {L::Basque, "Basque"},
        {L::Belarusian, "Belarusian"},
        {L::Bulgarian, "Bulgarian"},
        {L::Catalan, "Catalan"},
        {L::Chinese, "Chinese"},
        {L::Czech, "Czech"},
        {L::Danish, "Danish"},
        {L::Dutch, "Dutch"},
        {L::English, "English"},
        {L::Estonian, "Estonian"},
        {L::Faroese, "Faroese"},
        {L::Finnish, "Finnish"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Greek, "Greek"},
        {L::Hebrew, "Hebrew"},
        {L::Hungarian, "Hungarian"},
        {L::Icelandic, "Icelandic"},
        {L::Indonesian, "Indonesian"},
        {L::Italian, "Italian"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Latvian, "Latvian"},
        {L::Lithuanian, "Lithuanian"},
        {L::Norwegian, "Norwegian"},
        {L::Polish, "Polish"},
        {L::Portuguese, "Portuguese"},
        {L::Romanian, "Romanian"},
        {L::Russian, "Russian"},
        {L::SerboCroatian, "SerboCroatian"},
        {L::Slovak, "Slovak"},
        {L::Slovenian, "Slovenian"},
        {L::Spanish, "Spanish"},
        {L::Swedish, "Swedish"},
        {L::Thai, "Thai"},
        {L::Turkish, "Turkish"},
        {L::Ukrainian, "Ukrainian"},
        {L::Vietnamese, "Vietnamese"},
        {L::ChineseSimplified, "ChineseSimplified"},
        {L::ChineseTraditional, "ChineseTraditional"},
        {L::Hindi, "Hindi"},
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
