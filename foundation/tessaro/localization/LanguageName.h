#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Device.h"

namespace tessaro::localization {

// The enumeration name of a language ("English"); "Unknown" for Unknown, and the number for a value
// the enumeration does not name.
std::string LanguageName(engine::SystemLanguage language);
// The name in lower case: the language's member in the localization table ("english").
std::string LanguageMember(engine::SystemLanguage language);
// The language of an enumeration name, in any letter case; nothing for an unknown name.
std::optional<engine::SystemLanguage> ParseLanguage(std::string_view name);

}  // namespace tessaro::localization
