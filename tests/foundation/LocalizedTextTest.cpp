/*
 * Checks that a LocalizedText component writes the text of its key into a Text component and keeps
 * it up to date. The component reads from the shared LocalizationManager, which the fixture fills
 * before each test and empties after it. A language change reaches enabled components through
 * OnLanguageChanged; disabled ones refresh when they are enabled again.
 */
#include "foundation/tessaro/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

using namespace engine;
using tessaro::localization::LocalizationConfig;
using tessaro::localization::LocalizationConfigDataLoader;
using tessaro::localization::LocalizationManager;
using tessaro::localization::LocalizedText;

namespace {

constexpr const char* kTable = R"({"LocalizationConfigData": [
  {"key": "STRING_PLAY", "english": "Play", "french": "Jouer"},
  {"key": "STRING_LEVEL_XX", "english": "Level {0}", "french": "Niveau {0}"},
  {"key": "STRING_ONLY_ENGLISH", "english": "Shop"}
]})";

// The shared manager over a fixed table, English first; put back to an empty state afterwards.
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        config_ = LocalizationConfigDataLoader::ReadConfig(kTable, "LocalizationConfig");
        ASSERT_NE(config_, nullptr);
        Manager().Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, config_.get());
    }
    void TearDown() override {
        // The null config takes the table away from the shared manager before config_ is freed.
        Manager().Init(LocalizationManager::DefaultLanguages(), SystemLanguage::English, nullptr);
    }
    static LocalizationManager& Manager() { return *LocalizationManager::Instance(); }

    // An object with a Text and a LocalizedText that took it as its target.
    LocalizedText* Make(const std::string& key, Text** text = nullptr) {
        GameObject* g = GameObject::Create("label");
        Text* t = g->AddComponent<Text>();
        // No key gives "authored", so a test can tell whether the component has written.
        t->SetText("authored");
        auto* localized = g->AddComponent<LocalizedText>();
        localized->SetKey(key);
        if (text) *text = t;
        return localized;
    }

    // Declared first, so it exists before any object is created and is the last member destroyed.
    Application app;
    std::unique_ptr<LocalizationConfig> config_;
};

TEST_F(LocalizedTextTest, ShowsTheKeysTextBetweenItsPrefixAndSuffix) {
    struct Case {
        const char* key;
        const char* prefix;
        const char* suffix;
        std::string shown;
    };
    const Case cases[] = {
        {"STRING_PLAY", "", "", "Play"},
        {"STRING_PLAY", "> ", "!", "> Play!"},
        {"STRING_MISSING", "", "", "<STRING_MISSING>"},
        {"STRING_LEVEL_XX", "", "", "Level {0}"},  // never formatted
        {"", "[", "]", "[]"},
    };
    for (const Case& k : cases) {
        Text* text = nullptr;
        LocalizedText* localized = Make("", &text);
        localized->SetFontString(k.prefix);
        localized->SetBackString(k.suffix);
        // Set last and checked without calling UpdateText, so SetKey has to refresh the text
        // itself, with prefix and suffix in place.
        localized->SetKey(k.key);
        EXPECT_EQ(text->text(), k.shown) << "key '" << k.key << "'";
        EXPECT_EQ(localized->Key(), k.key);
    }
}

TEST_F(LocalizedTextTest, FollowsLanguageChangesWhileEnabledAndCatchesUpWhenEnabledAgain) {
    Text* shown = nullptr;
    Text* hidden = nullptr;
    Make("STRING_PLAY", &shown);
    LocalizedText* later = Make("STRING_ONLY_ENGLISH", &hidden);
    later->gameObject()->SetActive(false);

    Manager().SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(shown->text(), "Jouer");
    EXPECT_EQ(hidden->text(), "Shop") << "a disabled text is left alone";
    later->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text(), "") << "a member without text in French shows empty, not the key";

    // Disabling and enabling again keeps one subscription, and a destroyed text no longer listens.
    later->SetEnabled(false);
    later->SetEnabled(true);
    Destroy(later->gameObject());
    // One frame is stepped after Destroy so that the removal is done before the language changes.
    app.Step(1.0f / 60);
    Manager().SetCurrentLanguage(SystemLanguage::English);
    EXPECT_EQ(shown->text(), "Play");
    EXPECT_TRUE(Manager().OnLanguageChanged.HasListeners());
    Destroy(shown->gameObject());
    app.Step(1.0f / 60);
    // With both objects gone no listener may remain; a second subscription left over from the
    // disabling and enabling above would show here.
    EXPECT_FALSE(Manager().OnLanguageChanged.HasListeners());
}

TEST_F(LocalizedTextTest, WithoutATargetItShowsNothingAndDoesNotFail) {
    GameObject* g = GameObject::Create("bare");
    auto* localized = g->AddComponent<LocalizedText>();
    localized->SetKey("STRING_PLAY");
    // Without a Text on the object, the key and the language change must both pass without a
    // target to write to.
    Manager().SetCurrentLanguage(SystemLanguage::French);
    EXPECT_EQ(localized->Target(), nullptr);

    // A target set later is used from the next refresh on.
    Text* text = GameObject::Create("elsewhere")->AddComponent<Text>();
    localized->SetTarget(text);
    // The key and the language were set earlier, so this refresh alone brings the French text into
    // the new target.
    localized->UpdateText();
    EXPECT_EQ(text->text(), "Jouer");
}

}  // namespace
