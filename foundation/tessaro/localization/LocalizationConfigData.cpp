/*
 * Finds a record's language field by its lower-case name, compared exactly: "english" gives a
 * field, "English" or "thai" gives null. Callers must therefore test the pointer before using it.
 */
#include "foundation/tessaro/localization/LocalizationConfigData.h"

namespace tessaro::localization {

const std::optional<std::string>* LocalizationConfigData::Member(std::string_view name) const {
    // Casting const away is sound because the other overload only takes addresses, and the result
    // becomes const again on return.
    return const_cast<LocalizationConfigData*>(this)->Member(name);
}

std::optional<std::string>* LocalizationConfigData::Member(std::string_view name) {
    if (name == "english") return &english;
    if (name == "vietnamese") return &vietnamese;
    if (name == "japanese") return &japanese;
    if (name == "french") return &french;
    if (name == "chinese") return &chinese;
    if (name == "danish") return &danish;
    if (name == "korean") return &korean;
    if (name == "german") return &german;
    if (name == "italian") return &italian;
    if (name == "spanish") return &spanish;
    if (name == "portuguese") return &portuguese;
    if (name == "russian") return &russian;
    return nullptr;
}

}  // namespace tessaro::localization
