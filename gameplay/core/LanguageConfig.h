#pragma once

#include <string>

#include "engine/app/Device.h"
#include "foundation/molvane/config/GoogleSheetConfigSO.h"

namespace molvane {
class ConfigRowReader;
}

// One language the game offers: its caption and flag in the settings' drop-down.
struct LanguageData {
    std::string textFlag;
    std::string imagePath;
    engine::SystemLanguage language = engine::SystemLanguage::English;
    bool active = true;
};

void ReadConfigRow(molvane::ConfigRowReader& reader, LanguageData& row);

// The languages the game offers (data/Configs/LanguageConfig.json); a row's position is the language
// index that the player profile stores.
class LanguageConfig : public molvane::GoogleSheetConfigSO<LanguageData> {
public:
    static constexpr const char* PATH = "Configs/LanguageConfig";
    const std::vector<LanguageData>& languageDatas() const { return _datas; }
};
