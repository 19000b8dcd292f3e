#include "foundation/tessaro/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

namespace tessaro::localization {

void LocalizedText::Awake() {
    if (!_target) _target = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void LocalizedText::OnEnable() {
    UpdateText();
    LocalizationManager& manager = *LocalizationManager::Instance();
    // Enabling twice without a disable in between keeps a single subscription.
    manager.OnLanguageChanged.Remove(_languageToken);
    _languageToken = manager.OnLanguageChanged.Add(
        [ref = engine::Ref<LocalizedText>(this)](engine::SystemLanguage language) {
            if (ref) ref->OnLanguageChanged(language);
        });
}

void LocalizedText::OnDisable() {
    LocalizationManager::Instance()->OnLanguageChanged.Remove(_languageToken);
    _languageToken = engine::Event<engine::SystemLanguage>::kNoToken;
}

void LocalizedText::SetKey(std::string key) {
    _key = std::move(key);
    UpdateText();
}

void LocalizedText::UpdateText() {
    engine::Text* target = _target.get();
    if (!target) return;
    target->SetText(_fontString + LocalizationManager::Instance()->GetString(_key) + _backString);
}

void LocalizedText::OnLanguageChanged(engine::SystemLanguage /*language*/) {
    UpdateText();
}

}  // namespace tessaro::localization
