/*
 * Connects the language table and the player's profile to the localization module. Awake
 * subscribes to the module's language changes, Init gives it the languages and selects one, and
 * each change is passed on to the game's own event. Awake has to run before Init for that first
 * selection to be relayed.
 */
#include "gameplay/core/GameLocalization.h"

#include <vector>

#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/profile/UserData.h"

using tessaro::localization::LocalizationManager;

void GameLocalization::Awake() {
    SingletonMono::Awake();
    // A second instance stops here, otherwise each language change would be relayed twice.
    if (I() != this) return;
    _relay = LocalizationManager::Instance()->OnLanguageChanged.Add(
        [this](engine::SystemLanguage language) { OnLanguageChanged(language); });
}

void GameLocalization::OnDestroy() {
    LocalizationManager::Instance()->OnLanguageChanged.Remove(_relay);
    SingletonMono::OnDestroy();
}

void GameLocalization::Init() {
    if (_languageConfig.Datas().empty()) _languageConfig.Load(LanguageConfig::PATH);
    std::vector<engine::SystemLanguage> languages;
    for (const LanguageData& row : _languageConfig.languageDatas()) languages.push_back(row.language);
    LocalizationManager& module = *LocalizationManager::Instance();
    module.Init(languages, engine::SystemLanguage::Vietnamese);
    // With no rows, CurrentLanguage answers English, which was not among the languages given to
    // the module, so nothing is selected.
    if (!languages.empty()) module.SetCurrentLanguage(CurrentLanguage());
}

engine::SystemLanguage GameLocalization::CurrentLanguage() const {
    const auto& rows = _languageConfig.languageDatas();
    if (rows.empty()) return engine::SystemLanguage::English;
    const UserData* user = UserData::I();
    const int32_t index = user ? user->Language() : 0;
    // With 3 rows, an index of -1 or 3 gives row 0; without a profile the index is 0 already.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return rows[0].language;
    return rows[static_cast<size_t>(index)].language;
}

std::string GameLocalization::GetString(
    std::string_view key, std::initializer_list<tessaro::localization::FormatArg> paramaters) const {
    return LocalizationManager::Instance()->GetString(key, paramaters);
}

void GameLocalization::OnLanguageChanged(engine::SystemLanguage language) {
    if (OnSystemLanguageChanged.HasListeners()) OnSystemLanguageChanged.Invoke(language);
}
