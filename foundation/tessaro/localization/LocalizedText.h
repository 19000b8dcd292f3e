#pragma once

#include <string>

#include "engine/app/Device.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace tessaro::localization {

// Shows the text of one key on a Text element and follows language changes by itself: the text is
// refreshed each time the component is enabled and on every change of language while it is enabled,
// so a text that was hidden during a change shows the new language when it comes back. A key that the
// current language lacks shows as "<key>", as the manager gives it; the text is never formatted.
class LocalizedText : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    // Without a target set, the component takes the Text on its own object (a template adds the Text
    // first).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::string& Key() const { return _key; }
    // Stores the key and refreshes the shown text.
    void SetKey(std::string key);

    engine::Text* Target() const { return _target.get(); }
    void SetTarget(engine::Text* target) { _target = engine::Ref<engine::Text>(target); }

    // The prefix and suffix around the looked-up text.
    const std::string& GetFontString() const { return _fontString; }
    void SetFontString(std::string value) { _fontString = std::move(value); }
    const std::string& GetBackString() const { return _backString; }
    void SetBackString(std::string value) { _backString = std::move(value); }

    // Target text = prefix + the key's text in the current language + suffix; nothing without a target.
    // A text that does not fit its rectangle at the label's own size is drawn smaller, one step at a
    // time, down to kSmallestShare of that size (a label that wraps is measured at its width).
    void UpdateText();
    static constexpr float kSmallestShare = 0.5f;
    void OnLanguageChanged(engine::SystemLanguage language);

private:
    void FitToRect(engine::Text& target);

    std::string _key;
    std::string _fontString;
    std::string _backString;
    engine::Ref<engine::Text> _target;
    // The label's own font size, and the size this component last gave it (a size set by the view
    // since then becomes the label's own).
    float _ownFontSize = 0;
    float _fittedFontSize = 0;
    engine::Event<engine::SystemLanguage>::Token _languageToken =
        engine::Event<engine::SystemLanguage>::kNoToken;
};

}  // namespace tessaro::localization
