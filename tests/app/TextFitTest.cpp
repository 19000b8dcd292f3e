// Every localized text of every screen, in every language, fits the rectangle of its label: the
// width of its longest line, and the height of its lines where the label wraps, at the size the
// label draws it in that language.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/SdlFonts.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/ViewBuilder.h"
#include "tests/app/EveryLayer.h"
#include "tests/foundation/ShippedTexts.h"

namespace {

using tessaro::localization::LocalizationManager;
using tessaro::localization::LocalizedText;

// Half a pixel of rounding either way.
constexpr float kSlack = 0.5f;

class TextFitTest : public testing::Test {
protected:
    TextFitTest() {
        // A process id can come round again, so a folder left by an earlier run is cleared before
        // the game reads saves from it.
        std::filesystem::remove_all(dir);
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
        engine::Screen::SetSize(1080, 1920);
        GridUnitManager::ResetForTests();
        // The game's own font where this machine can open it; the estimate otherwise.
        if (engine::SdlFonts::Shared().Available()) engine::FontMetrics::Install(&engine::SdlFonts::Shared());
    }
    // Takes things down in the reverse of their use: the pointers into the scene are dropped
    // first, then the application goes. Fonts, grid state and the data path are shared by the
    // whole process, so each is put back for the next test. The folder goes last, when nothing
    // composed here can still write to it.
    ~TextFitTest() override {
        game = {};
        app.reset();
        engine::FontMetrics::Install(nullptr);
        GridUnitManager::ResetForTests();
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::filesystem::remove_all(dir);
    }

    // The whole game with the shipped texts in every language, and the hidden holder that each
    // screen is built under.
    void Compose() {
        app = std::make_unique<engine::Application>();
        game = apptest::ComposeEveryLayer(dir, 7);
        // The game gets one frame to start before its UI manager is used.
        app->Step(1.0f / 60);
        // A fatal assertion in a helper only returns from the helper, so the tests wrap this call
        // in ASSERT_NO_FATAL_FAILURE; without that they would go on with a null holder.
        ASSERT_NE(game.ui, nullptr);
        texts = texttest::UseShippedTexts();
        // Inactive, so that none of the screens runs.
        holder = ViewBuilder::Stretch("TextFitHolder",
                                      game.ui->gameObject()->GetComponent<engine::RectTransform>());
        holder->gameObject()->SetActive(false);
    }

    // Member initialisers run before the constructor body and before Compose(), so this holds the
    // path as it was before the game was composed.
    const std::filesystem::path previousDataPath = engine::Application::persistentDataPath();
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("text-fit-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Application> app;
    GameComposition::Objects game;
    // Held by the fixture so that the table lasts as long as the test that measures with it.
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts;
    // Not owned: the object belongs to the scene under the UI manager, and the pointer is of use
    // only after Compose() succeeds.
    engine::RectTransform* holder = nullptr;
};

// Walks from the object up to its root and puts each name in front, so a Text under Next under
// Home gives "Home/Next/Text". A null transform gives an empty string.
std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

TEST_F(TextFitTest, EveryLocalizedTextFitsItsLabelInEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(Compose());
    LocalizationManager& manager = *LocalizationManager::Instance();

    std::vector<std::string> overflows;
    int measured = 0;
    for (const std::string& path : engine::Resources::PrefabPaths()) {
        // Finding the prefix at position 0 means the path starts with "UI/"; other templates are
        // not screens and are skipped.
        if (path.rfind("UI/", 0) != 0) continue;
        engine::GameObject* view = engine::Resources::Instantiate(path, holder);
        if (!view) continue;
        // The argument asks for inactive children too. It is needed because everything under the
        // inactive holder counts as inactive.
        for (LocalizedText* localized : view->GetComponentsInChildren<LocalizedText>(true)) {
            // A component with no target set falls back to the text on its own object.
            engine::Text* label =
                localized->Target() ? localized->Target() : localized->GetComponent<engine::Text>();
            const auto* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect || localized->Key().empty()) continue;
            // UpdateText() must write into the same label that is measured below, also when the
            // label came from the fallback.
            localized->SetTarget(label);
            const engine::Rect box = rect->rect();
            for (const engine::SystemLanguage language : LocalizationManager::SupportedLanguages()) {
                if (!manager.HasLanguage(language)) continue;
                // The order matters: the language is chosen, then the text is written in it, and
                // only then is the label measured.
                manager.SetCurrentLanguage(language);
                localized->UpdateText();
                // A wrapping label is measured at the width of its box, so a long text shows up as
                // too much height. Otherwise 0 sets no limit and a long line shows up as too much
                // width.
                const engine::Vector2 size = label->Measure(label->wrap() ? box.width : 0);
                ++measured;
                // With a box 200 wide, a text of 200.4 still passes and one of 200.6 is reported.
                if (size.x <= box.width + kSlack && size.y <= box.height + kSlack) continue;
                // Misfits are gathered rather than failed at once, so that one run lists them for
                // all screens and languages.
                overflows.push_back(path + " " + PathOf(rect->transform()) + " " + localized->Key() + " " +
                                    std::to_string(static_cast<int>(language)) + " \"" + label->text() +
                                    "\" at " + std::to_string(label->fontSize()) + ": " +
                                    std::to_string(size.x) + " x " + std::to_string(size.y) + " in " +
                                    std::to_string(box.width) + " x " + std::to_string(box.height));
            }
        }
        engine::Destroy(view);
        // The step lets the destroyed view go before the next is built, so that screens do not
        // pile up under the holder.
        app->Step(1.0f / 60);
    }
    // The manager is a shared instance, so the language is put back for whatever uses it next.
    manager.SetCurrentLanguage(engine::SystemLanguage::English);
    // Without this the test would pass with nothing measured, for example if no screen template
    // were registered.
    EXPECT_GT(measured, 0);
    std::string all;
    for (const auto& line : overflows) all += line + "\n";
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts do not fit:\n" << all;
}

// The labels that show a level's short name, by the path of their object in their screen (the end of
// it), and whether they show it without its number, as a caption beside a number of their own.
struct LevelLabelPlace {
    // Compared as plain text, not by whole object names: "Level/Text" also matches a path that
    // ends in "FrameLevel/Text".
    const char* ending;
    bool caption;
};
constexpr LevelLabelPlace kLevelLabels[] = {
    {"FrameLevel/LevelText", false}, {"Lock/UnlockLevel", false}, {"Ribbon/Title", false},
    {"Current/Text", false},         {"Next/Text", false},        {"Level/Text", false},
    {"LevelCaption", true}};
// The widest level number the game has.
constexpr int kWidestLevel = 300;

bool EndsWith(const std::string& text, const std::string& ending) {
    // The length test comes first because the subtraction would wrap round for a shorter text. For
    // "Home/Next/Text" and "Next/Text" the comparison starts at 14 - 9 = 5.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

TEST_F(TextFitTest, TheLevelsShortNameFitsEveryLabelThatShowsItInEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(Compose());
    LocalizationManager& manager = *LocalizationManager::Instance();

    std::vector<std::string> overflows;
    std::set<std::string> found;
    for (const std::string& path : engine::Resources::PrefabPaths()) {
        if (path.rfind("UI/", 0) != 0) continue;
        engine::GameObject* view = engine::Resources::Instantiate(path, holder);
        if (!view) continue;
        for (engine::Text* label : view->GetComponentsInChildren<engine::Text>(true)) {
            const std::string where = PathOf(label->transform());
            const LevelLabelPlace* place = nullptr;
            // The loop does not stop at a match, so if two endings fit a path the later entry
            // wins.
            for (const LevelLabelPlace& candidate : kLevelLabels)
                if (EndsWith(where, candidate.ending)) place = &candidate;
            // A ribbon shows a level only on the lose popup.
            if (!place || (EndsWith(where, "Ribbon/Title") && path != "UI/Popup/LosePopup")) continue;
            // A set of endings, so several screens with the same kind of label count once.
            found.insert(place->ending);
            const engine::Rect box = label->GetComponent<engine::RectTransform>()->rect();
            for (const engine::SystemLanguage language : LocalizationManager::SupportedLanguages()) {
                if (!manager.HasLanguage(language)) continue;
                manager.SetCurrentLanguage(language);
                // The text is made anew after each change of language, and at the widest number
                // unless the label is a caption.
                LevelLabel::Show(label,
                                 place->caption ? LevelLabel::Caption() : LevelLabel::Of(kWidestLevel));
                const engine::Vector2 size = label->Measure(label->wrap() ? box.width : 0);
                if (size.x <= box.width + kSlack && size.y <= box.height + kSlack) continue;
                overflows.push_back(path + " " + where + " " + std::to_string(static_cast<int>(language)) +
                                    " \"" + label->text() + "\": " + std::to_string(size.x) + " x " +
                                    std::to_string(size.y) + " in " + std::to_string(box.width) + " x " +
                                    std::to_string(box.height));
            }
        }
        engine::Destroy(view);
        app->Step(1.0f / 60);
    }
    manager.SetCurrentLanguage(engine::SystemLanguage::English);
    // Only endings from the list are put in the set, so equal sizes mean that each entry matched
    // some label. A renamed object would otherwise just stop being measured.
    EXPECT_EQ(found.size(), std::size(kLevelLabels)) << "a level label was not found where it was";
    std::string all;
    for (const auto& line : overflows) all += line + "\n";
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " level labels do not fit:\n" << all;
}

}  // namespace
