#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/Device.h"
#include "engine/core/Event.h"
#include "foundation/tessaro/localization/LocalizationConfig.h"
#include "foundation/tessaro/localization/TextFormat.h"
#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro::localization {

// Turns the localization table into one key -> text table per supported language, holds the
// current language, looks texts up and formats them, and announces a change of language.
// Instance() is the single instance, made on first use; tools and tests may make their own.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    LocalizationManager() = default;

    // The languages for which tables are built: the twelve of the table (English, Vietnamese,
    // Japanese, French, Chinese, Danish, Russian, Portuguese, Spanish, Italian, German, Korean)
    // until Init replaces them. Shared by every instance.
    static std::vector<engine::SystemLanguage>& SupportedLanguages();
    static const std::vector<engine::SystemLanguage>& DefaultLanguages();

    // Sets the current language to `defaultLangauge` silently, replaces SupportedLanguages with
    // `languages` and rebuilds the tables from the registry's LocalizationConfig.
    void Init(const std::vector<engine::SystemLanguage>& languages, engine::SystemLanguage defaultLangauge);
    // The same with a given table instead of the registry's (tools and tests).
    void Init(const std::vector<engine::SystemLanguage>& languages, engine::SystemLanguage defaultLangauge,
              const LocalizationConfig* config);

    // Rebuilds the tables from the registry's LocalizationConfig (all empty when there is none).
    void InitLocalizationConfig();
    void InitLocalizationConfig(const LocalizationConfig* config);

    engine::SystemLanguage CurrentLanguage() const { return _currentLanguage; }
    // The same language: nothing. A language without a table: the log line
    // "No language data found: <Name>" and the language stays. Otherwise the language changes and
    // OnLanguageChanged is raised with it.
    void SetCurrentLanguage(engine::SystemLanguage language);

    // The key's text in the current language (also when it is empty); "" for an empty key;
    // "<key>" when the current language's table has no such key.
    std::string GetString(std::string_view key) const;
    // The looked-up text formatted with `paramaters` when at least one is given ("{0}", "{0:00}",
    // "{{"). A text that cannot be formatted is returned unformatted, with a log line.
    std::string GetString(std::string_view key, std::span<const FormatArg> paramaters) const;
    std::string GetString(std::string_view key, std::initializer_list<FormatArg> paramaters) const {
        return GetString(key, std::span<const FormatArg>(paramaters.begin(), paramaters.size()));
    }

    bool HasLanguage(engine::SystemLanguage language) const { return dicAllData.count(language) != 0; }
    // Read access to the tables (checks and tools).
    const std::map<engine::SystemLanguage, std::unordered_map<std::string, std::string>>& AllData() const {
        return dicAllData;
    }

    // Raised with the new language after a change through SetCurrentLanguage.
    engine::Event<engine::SystemLanguage> OnLanguageChanged;

private:
    std::map<engine::SystemLanguage, std::unordered_map<std::string, std::string>> dicAllData;
    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::English;
};

}  // namespace tessaro::localization
