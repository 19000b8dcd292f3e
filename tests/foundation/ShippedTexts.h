#pragma once

#include <memory>

#include "engine/app/Device.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

namespace texttest {

// The shipped localization table, in every language, shown in `language`, whatever an earlier game
// of the same run left behind. Keep the table while the texts are read.
inline std::unique_ptr<tessaro::localization::LocalizationConfig> UseShippedTexts(
    engine::SystemLanguage language = engine::SystemLanguage::English) {
    using tessaro::localization::LocalizationConfig;
    using tessaro::localization::LocalizationManager;
    std::unique_ptr<LocalizationConfig> texts(static_cast<LocalizationConfig*>(
        tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
    LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(), language, texts.get());
    return texts;
}

}  // namespace texttest
