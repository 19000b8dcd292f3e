/*
 * Builds one key-to-text table per supported language from the config records and answers lookups
 * from the table of the current language. The supported list is static and shared by all
 * instances, while the tables and the current language belong to each instance. Changing the list
 * therefore shows in an instance only after its next InitLocalizationConfig.
 */
#include "foundation/tessaro/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "foundation/tessaro/config/ConfigManager.h"
#include "foundation/tessaro/localization/LanguageName.h"

namespace tessaro::localization {

using engine::SystemLanguage;

const std::vector<SystemLanguage>& LocalizationManager::DefaultLanguages() {
    static const std::vector<SystemLanguage> languages = {
        SystemLanguage::English, SystemLanguage::Vietnamese, SystemLanguage::Japanese,
        SystemLanguage::French,  SystemLanguage::Chinese,    SystemLanguage::Danish,
        SystemLanguage::Russian, SystemLanguage::Portuguese, SystemLanguage::Spanish,
        SystemLanguage::Italian, SystemLanguage::German,     SystemLanguage::Korean};
    return languages;
}

std::vector<SystemLanguage>& LocalizationManager::SupportedLanguages() {
    // Starts as a copy, so later changes leave DefaultLanguages intact.
    static std::vector<SystemLanguage> languages = DefaultLanguages();
    return languages;
}

void LocalizationManager::Init(const std::vector<SystemLanguage>& languages, SystemLanguage defaultLangauge) {
    _currentLanguage = defaultLangauge;
    // Must come before the rebuild, which reads this list to decide which tables to make.
    SupportedLanguages() = languages;
    InitLocalizationConfig();
}

void LocalizationManager::Init(const std::vector<SystemLanguage>& languages, SystemLanguage defaultLangauge,
                               const LocalizationConfig* config) {
    _currentLanguage = defaultLangauge;
    SupportedLanguages() = languages;
    InitLocalizationConfig(config);
}

void LocalizationManager::InitLocalizationConfig() {
    config::ConfigManager* registry = config::ConfigManager::Instance();
    InitLocalizationConfig(registry ? registry->GetData<LocalizationConfig>() : nullptr);
}

void LocalizationManager::InitLocalizationConfig(const LocalizationConfig* config) {
    dicAllData.clear();
    // Indexing creates an empty table, so HasLanguage is true for each supported language even
    // when there is no config or the records have no member for it.
    for (SystemLanguage language : SupportedLanguages()) dicAllData[language];
    if (!config) return;
    for (const auto& record : config->LocalizationConfigData) {
        for (SystemLanguage language : SupportedLanguages()) {
            const std::optional<std::string>* text = record.Member(LanguageMember(language));
            if (!text) continue;
            // A missing text is stored as "", so GetString finds the key and returns "" instead of
            // "<key>". When a key occurs twice, the later record wins.
            dicAllData[language][record.key] = text->value_or(std::string());
        }
    }
}

void LocalizationManager::SetCurrentLanguage(SystemLanguage language) {
    if (language == _currentLanguage) return;
    if (!HasLanguage(language)) {
        engine::Log::Warning("No language data found: " + LanguageName(language));
        return;
    }
    // Set before the event is raised, so listeners that call GetString already read the new
    // language.
    _currentLanguage = language;
    OnLanguageChanged.Invoke(language);
}

std::string LocalizationManager::GetString(std::string_view key) const {
    if (key.empty()) return std::string();
    auto table = dicAllData.find(_currentLanguage);
    if (table != dicAllData.end()) {
        auto it = table->second.find(std::string(key));
        if (it != table->second.end()) return it->second;
    }
    return "<" + std::string(key) + ">";
}

std::string LocalizationManager::GetString(std::string_view key,
                                           std::span<const FormatArg> paramaters) const {
    std::string text = GetString(key);
    // Without parameters the text is not parsed at all, so "{{" comes back as two braces.
    if (paramaters.empty()) return text;
    std::string error;
    if (auto formatted = TextFormat::Format(text, paramaters, &error)) return *formatted;
    engine::Log::Error("[Localization] Cannot format " + std::string(key) + " (" +
                       LanguageName(_currentLanguage) + ") \"" + text + "\": " + error);
    return text;
}

}  // namespace tessaro::localization
