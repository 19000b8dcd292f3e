#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/app/Device.h"
#include "engine/core/Event.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "foundation/tessaro/localization/TextFormat.h"
#include "gameplay/core/LanguageConfig.h"

// The game's entry to the localization module: at start-up it hands the module the offered languages
// and selects the one the player chose; afterwards it looks texts up and relays language changes.
class GameLocalization : public molvane::SingletonMono<GameLocalization> {
public:
    static inline engine::Event<engine::SystemLanguage> OnSystemLanguageChanged;

    // Reads the language table (when it has no rows yet), starts the module with its languages and
    // Vietnamese as the default, then selects the player's language.
    void Init();
    // The language of the profile's row (row 0 for an index past the rows).
    engine::SystemLanguage CurrentLanguage() const;
    std::string GetString(std::string_view key,
                          std::initializer_list<tessaro::localization::FormatArg> paramaters = {}) const;
    LanguageConfig& languageConfig() { return _languageConfig; }
    void OnLanguageChanged(engine::SystemLanguage language);

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LanguageConfig _languageConfig;
    engine::Event<engine::SystemLanguage>::Token _relay = 0;
};
