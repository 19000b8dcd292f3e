// The localization table as the game reads it, and every text of every language formatted with the
// arguments a text of the game takes.
#include "foundation/tessaro/config/ConfigResources.h"
#include "foundation/tessaro/localization/LocalizationConfig.h"
#include "foundation/tessaro/localization/TextFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    auto json =
        tessaro::config::ConfigResources::ParseJson(fuzzsupport::Text(data, size), "LocalizationConfig");
    if (!json) return 0;
    tessaro::localization::LocalizationConfig table;
    if (!table.ReadJson(*json, "LocalizationConfig")) return 0;
    static constexpr const char* kLanguages[] = {"english", "vietnamese", "japanese",   "french",
                                                 "chinese", "danish",     "korean",     "german",
                                                 "italian", "spanish",    "portuguese", "russian"};
    for (const auto& record : table.LocalizationConfigData) {
        for (const char* language : kLanguages) {
            const std::optional<std::string>* text = record.Member(language);
            if (!text || !*text) continue;
            (void)tessaro::localization::TextFormat::Format(**text, {3, 12.5, "Shelf"});
        }
    }
    return 0;
}
