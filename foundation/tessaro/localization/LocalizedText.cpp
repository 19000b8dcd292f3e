/*
 * Shows the text of a localization key in a Text component, between a fixed prefix and suffix, and
 * shrinks the font until it fits the rectangle. Enabling, a new key and a language change all lead
 * to UpdateText, which sets the text first because the fit measures it.
 */
#include "foundation/tessaro/localization/LocalizedText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
            // The reference is tested before the call, as the event holds this callback separately
            // from the component.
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
    FitToRect(*target);
}

void LocalizedText::FitToRect(engine::Text& target) {
    // A size other than the last fitted one was set elsewhere and becomes the new starting size.
    // Otherwise fitting restarts from the remembered size, so a text shrunk from 40 to 30 can grow
    // back when a shorter one follows.
    if (_ownFontSize <= 0 || target.fontSize() != _fittedFontSize) _ownFontSize = target.fontSize();
    const auto* rect = target.GetComponent<engine::RectTransform>();
    const engine::Rect box = rect ? rect->rect() : engine::Rect{};
    float size = _ownFontSize;
    if (box.width > 0 && box.height > 0) {
        const float smallest = _ownFontSize * kSmallestShare;
        // A size of 40 goes down by 2 (40, 38, 36), a size of 10 by 1, since 10 / 20 is below the
        // minimum step.
        const float step = std::max(1.0f, _ownFontSize / 20);
        for (;; size -= step) {
            target.SetFontSize(std::max(size, smallest));
            const engine::Vector2 measured = target.Measure(target.wrap() ? box.width : 0);
            // Stops at the smallest size even if the text still overflows, which also bounds the
            // loop.
            if (size <= smallest || (measured.x <= box.width && measured.y <= box.height)) break;
        }
        size = std::max(size, smallest);
    }
    target.SetFontSize(size);
    _fittedFontSize = target.fontSize();
}

void LocalizedText::OnLanguageChanged(engine::SystemLanguage /*language*/) {
    UpdateText();
}

}  // namespace tessaro::localization
