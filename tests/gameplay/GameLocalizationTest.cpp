// The game's languages: the profile's choice selected at start-up and the changes relayed.

#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/profile/UserData.h"

namespace {

using engine::SystemLanguage;

// One start-up: the number stored in the profile, the language it must lead to, and the languages
// announced while Init runs.
struct LanguageCase {
    int32_t stored;
    SystemLanguage current;
    std::vector<SystemLanguage> announced;
};

class GameLocalizationTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(GameLocalizationTest, StartsWithTheProfilesLanguageAndAnnouncesOnlyAChange) {
    const LanguageCase& c = GetParam();
    engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
    engine::Application app;
    engine::GameObject* main = engine::GameObject::Create("Main");
    UserData* user = main->AddComponent<UserData>();
    // The profile is filled before Init, which picks the language from it.
    user->SetData(R"({"displayName":"Ana","language":)" + std::to_string(c.stored) + "}");
    auto* localization = main->AddComponent<GameLocalization>();
    LanguageData english, vietnamese;
    english.language = SystemLanguage::English;
    vietnamese.language = SystemLanguage::Vietnamese;
    vietnamese.active = false;  // an inactive row still gets its texts
    localization->languageConfig().SetDatas({english, vietnamese});
    std::vector<SystemLanguage> announced;
    // Subscribed before Init because the announcement comes during that call.
    const auto t =
        GameLocalization::OnSystemLanguageChanged.Add([&](SystemLanguage l) { announced.push_back(l); });
    localization->Init();
    EXPECT_EQ(localization->CurrentLanguage(), c.current);
    // The library's manager has to agree with the game's own component, as both hold a current
    // language.
    EXPECT_EQ(tessaro::localization::LocalizationManager::Instance()->CurrentLanguage(), c.current);
    EXPECT_EQ(announced, c.announced);
    // The event is static and the handler refers to a local list, so it has to go before the test
    // returns.
    GameLocalization::OnSystemLanguageChanged.Remove(t);
}

// Stored 1 selects Vietnamese without an announcement. Stored 0 selects English and announces it,
// and 5, which matches neither row, ends the same way.
INSTANTIATE_TEST_SUITE_P(Cases, GameLocalizationTest,
                         testing::Values(LanguageCase{0, SystemLanguage::English, {SystemLanguage::English}},
                                         LanguageCase{1, SystemLanguage::Vietnamese, {}},
                                         LanguageCase{
                                             5, SystemLanguage::English, {SystemLanguage::English}}));

TEST(LanguageConfigTest, TheShippedLanguagesLoad) {
    engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
    engine::Application app;
    LanguageConfig config;
    ASSERT_TRUE(config.Load(LanguageConfig::PATH));
    ASSERT_FALSE(config.languageDatas().empty());
    // The order of the shipped rows matters here: English has to come first.
    EXPECT_EQ(config.languageDatas()[0].language, SystemLanguage::English);
}

}  // namespace
