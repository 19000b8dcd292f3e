/*
 * Converts between device languages and their names through the EnumTraits table; the lower-case
 * form selects a record's language member.
 */
#include "foundation/tessaro/localization/LanguageName.h"

#include <cctype>

namespace tessaro::localization {

using engine::SystemLanguage;

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string LanguageName(SystemLanguage language) {
    if (auto name = molvane::EnumName(language)) return std::string(*name);
    return std::to_string(static_cast<int>(language));
}

std::string LanguageMember(SystemLanguage language) {
    return Lower(LanguageName(language));
}

std::optional<SystemLanguage> ParseLanguage(std::string_view name) {
    return molvane::EnumFromNameIgnoringCase<SystemLanguage>(name);
}

}  // namespace tessaro::localization
