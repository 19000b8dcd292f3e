// Every screen template of the level screens: it builds under its identifier into the layer it
// belongs to, a popup carries its backdrop, animator and panel, and no text it shows is a missing
// localization key, in any of the twelve languages.
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/FadeBackground.h"
#include "gameplay/screens/ScreenServices.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;
using tessaro::localization::LocalizationManager;

// Opens the screens listed in one table through the view manager and checks how each is built and
// what its texts say. The first test takes the rows one at a time, comparing layer, parent and
// popup parts; the second opens them all and walks their localized texts through every default
// language. The last needs no view and asks the localization manager for keys directly. The
// language is shared state that these tests change, and the scene's rig sets it back to English
// when a test ends.
struct TemplateCase {
    const char* id;
    molvane::EUILayer layer;
    bool popup;  // derives from the popup base
};

// A new screen is covered only once it has a row here. The layer and the popup flag are
// independent: REWARD_POPUP, for one, lives in the popup layer without deriving from BasePopup.
// The row order matters too, since the language test pairs views with rows by index.
const TemplateCase kTemplates[] = {
    {Define::UIName::LOADING_UI, molvane::EUILayer::AlwaysOnTop, false},
    {Define::UIName::LOADING_PAYMENT_UI, molvane::EUILayer::AlwaysOnTop, false},
    {Define::UIName::LOADING_POPUP, molvane::EUILayer::Popup, false},
    {Define::UIName::NOTICE_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::NOTICE_ADS_GRID_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::NOTICE_LOCKED_GRID_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::REWARD_POPUP, molvane::EUILayer::Popup, false},
    {Define::UIName::REWARD_DETAIL_POPUP, molvane::EUILayer::Popup, false},
    {Define::UIName::FLY_CURRENCY, molvane::EUILayer::AlwaysOnTop, false},
    {Define::UIName::GAMEPLAY_MENU, molvane::EUILayer::Menu, false},
    {Define::UIName::TIME_UP_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::LOSE_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::AD_BREAK_POPUP, molvane::EUILayer::Popup, false},
    {Define::UIName::FIREWORK_POPUP, molvane::EUILayer::Popup, false},
    {Define::UIName::NEXT_STAGE_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::STAGE_READY_POPUP, molvane::EUILayer::Popup, true},
    {Define::UIName::WIN_SPECIAL_POPUP, molvane::EUILayer::Popup, true},
};

class ScreenTemplatesTest : public ScreenScene {
protected:
    // The event manager is created before any template is opened, so it is there for the screens
    // that are built later.
    ScreenTemplatesTest() { engine::GameObject::Create("Events")->AddComponent<EventManager>(); }
};

TEST_F(ScreenTemplatesTest, EveryTemplateBuildsIntoItsLayerWithWhatItsBaseNeeds) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.id);
        molvane::BaseUIView* view = ui->Open(c.id);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->UILayer(), c.layer);
        EXPECT_EQ(view->transform()->parent(), ui->LayerContainer(c.layer));
        auto* popup = dynamic_cast<BasePopup*>(view);
        // Checked both ways: a row marked false fails as well if its view turns out to derive from
        // BasePopup.
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup) {
            // Asserts guard the pointers that the following lines follow; the other parts are only
            // expected, so one run reports all that are missing.
            ASSERT_TRUE(popup->animator);
            EXPECT_TRUE(popup->animator->HasState("Open"));
            EXPECT_TRUE(popup->animator->HasState("Close"));
            ASSERT_TRUE(popup->fadeBackground);
            EXPECT_TRUE(popup->fadeBackground->blackBG);
            EXPECT_TRUE(popup->content);
        }
        // Closed before the next row, so each template is judged without the earlier ones on
        // screen.
        ui->Close(view);
    }
}

TEST_F(ScreenTemplatesTest, NoTextShowsAMissingKeyInAnyLanguage) {
    std::vector<molvane::BaseUIView*> views;
    // All views are opened once and kept for every language, so a failed open shows up as a null
    // entry in the loop below.
    for (const TemplateCase& c : kTemplates) views.push_back(ui->Open(c.id));
    for (engine::SystemLanguage language : LocalizationManager::DefaultLanguages()) {
        LocalizationManager::Instance()->SetCurrentLanguage(language);
        for (size_t i = 0; i < views.size(); ++i) {
            ASSERT_NE(views[i], nullptr);
            // The true argument takes in inactive children too, so texts hidden at first are
            // checked as well.
            for (auto* localized :
                 views[i]->gameObject()->GetComponentsInChildren<tessaro::localization::LocalizedText>(
                     true)) {
                // Refreshed by hand, so the text read next belongs to the current language whether
                // or not the component has reacted to the change.
                localized->UpdateText();
                // A component without a target counts as showing nothing and so fails the check
                // for empty text.
                const std::string shown = localized->Target() ? localized->Target()->text() : "";
                EXPECT_FALSE(shown.empty()) << kTemplates[i].id << " " << localized->Key();
                // A missing key is recognised by the '<' its text starts with.
                EXPECT_NE(shown.front(), '<') << kTemplates[i].id << " " << localized->Key();
            }
        }
    }
}

// The praise words and the texts the screens look up by key.
TEST_F(ScreenTemplatesTest, TheScreensKeysHaveATextInEveryLanguage) {
    // These keys are fetched with GetString, so they are checked here by name and not through
    // LocalizedText components.
    const char* keys[] = {"STRING_LOADING",        "STRING_WORD_GREAT",   "STRING_WORD_AWESOME",
                          "STRING_WORD_EXCELLENT", "STRING_WORD_AMAZING", "STRING_WORD_SUPER"};
    for (engine::SystemLanguage language : LocalizationManager::DefaultLanguages()) {
        LocalizationManager::Instance()->SetCurrentLanguage(language);
        for (const char* key : keys) {
            const std::string text = LocalizationManager::Instance()->GetString(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text.front(), '<') << key;
        }
    }
}

}  // namespace
