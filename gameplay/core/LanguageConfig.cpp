/*
 * Fills one LanguageData from a config row through the reader, which also takes the failure
 * report.
 */
#include "gameplay/core/LanguageConfig.h"

#include "foundation/molvane/config/ConfigRowReader.h"
#include "foundation/tessaro/localization/LanguageName.h"

void ReadConfigRow(molvane::ConfigRowReader& reader, LanguageData& row) {
    reader.Field("textFlag", row.textFlag);
    reader.Field("imagePath", row.imagePath);
    std::string language;
    reader.Field("language", language);
    // An absent or empty language keeps the row's default, English; only a name that ParseLanguage
    // rejects is a failure.
    if (reader.Ok() && !language.empty()) {
        if (auto parsed = tessaro::localization::ParseLanguage(language)) {
            row.language = *parsed;
        } else {
            reader.Fail("language", "\"" + language + "\" is not a language");
        }
    }
    reader.Field("active", row.active);
}
