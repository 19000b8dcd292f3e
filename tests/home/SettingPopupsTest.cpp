// The home settings and the level's settings share their switches and their language drop-down;
// the home settings add the version and the links; the consent notice reports its answer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/MainManager.h"
#include "home/SettingInGamePopup.h"
#include "home/settings/GDPRUIv2.h"
#include "home/settings/SettingPopup.h"
#include "services/review/ReviewClientManager.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/LookShots.h"
#include "tests/home/ComposedGameFixture.h"
#include "tests/services/ReviewTestSupport.h"

namespace {

using reviewtest::Reply;

// The consent events the game sends.
class RecordedAnalytics : public IFirebaseManager {
public:
    // Holds copies of the name and fields, so a test can read them after the sent event is gone;
    // the list keeps the fields in the order they were sent.
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, nlohmann::ordered_json>> fields;
    };
    // The consent events only (the level flow sends its own).
    std::vector<Event> events;
    // Stands in for the real sender and keeps an event when its name contains "consent"; the rest
    // are dropped, so a test can compare the exact number of events.
    void LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& e) override {
        if (e.eventName().find("consent") != std::string::npos) events.push_back({e.eventName(), e.Fields()});
    }
};

// Opens either settings popup from the home menu, with fake consent and analytics services wired
// into the game's ports. Most tests run their body once for the home settings and once for the
// level's, through the shared base type, to hold both to the same behaviour.
class SettingPopupsTest : public hometest::ComposedGameFixture {
protected:
    // The review service is made inside the callback, since no member of this class exists while
    // the base is being built. The ports point at members, so they are wired in the body, where
    // those members are ready.
    SettingPopupsTest()
        : ComposedGameFixture(9, [this](GameComposition::Objects& o) {
              auto* review = o.main->AddComponent<Velmora::Libs::ReviewClientManager>();
              review->applicationIdentifier = "com.shelfwise.game";
              review->SetService(std::make_shared<reviewtest::FakeReviewService>());
          }) {
        WirePort<Velmora::Libs::IConsentService>(&consent);
        WirePort<IFirebaseManager>(&analytics);
        game.manager->BackToHomeMenu(nullptr);
        game.ui->CloseAllInLayer(molvane::EUILayer::AlwaysOnTop);
        game.ui->CloseAllInLayer(molvane::EUILayer::Popup);
        app.StepFrames(30, kFrame);
    }
    // Takes the pointers out of the ports before the members they point at are destroyed. The time
    // scale is put back because the level's settings freeze it while open.
    ~SettingPopupsTest() override {
        UnwirePort<Velmora::Libs::IConsentService>(&consent);
        UnwirePort<IFirebaseManager>(&analytics);
        engine::Time::SetTimeScale(1);
    }

    // Forty frames give the opening time to pass. A failed open still steps the frames and returns
    // null, which the tests assert on.
    template <class T>
    T* Open(const char* identifier) {
        T* popup = game.ui->Open<T>(identifier);
        app.StepFrames(40, kFrame);
        return popup;
    }
    // The two popups have different types and identifiers; the common base gives the tests one set
    // of buttons and one drop-down to work with.
    BaseSettingPopup* OpenSettings(bool home) {
        if (home) return Open<SettingPopup>(Define::UIName::SETTING_POPUP);
        return Open<SettingInGamePopup>(Define::UIName::SETTING_IN_GAME_POPUP);
    }
    // Closes through the UI manager, as the game's own code can, and leaves a few frames for the
    // popup to go.
    void Close(BaseSettingPopup* popup) {
        game.ui->Close(popup);
        app.StepFrames(10, kFrame);
    }

    reviewtest::OpenedUrls urls;
    // The test sets form and required to choose the service's answer, and reads shown for the
    // number of forms asked for.
    reviewtest::FakeConsentService consent;
    RecordedAnalytics analytics;
};

// what names the popup in a failure message; home chooses which one OpenSettings opens.
struct Kind {
    const char* what;
    bool home;
};
const Kind kBothPopups[] = {{"home settings", true}, {"level settings", false}};

// With the second row of the table inactive, the second option is the third row: position 2 is
// saved, the game's language changes, and the next opening shows that option again.
TEST_F(SettingPopupsTest, TheLanguageOptionsAreTheActiveRowsAndSaveTheirPlaceInTheWholeTable) {
    LanguageConfig& table = game.localization->languageConfig();
    // A copy, because SetDatas replaces the rows of the game's own table; it is put back at the
    // end.
    const std::vector<LanguageData> shipped = table.languageDatas();
    table.SetDatas({{"English", "", engine::SystemLanguage::English, true},
                    {"Tiếng Việt", "", engine::SystemLanguage::Vietnamese, false},
                    {"Français", "", engine::SystemLanguage::French, true},
                    {"Deutsch", "", engine::SystemLanguage::German, true}});
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    ASSERT_NE(localization, nullptr);
    for (const Kind& kind : kBothPopups) {
        SCOPED_TRACE(kind.what);
        // The round before ends on German, row 3; both the saved row and the current language go
        // back to English.
        game.user->SetLanguage(0);
        localization->SetCurrentLanguage(engine::SystemLanguage::English);
        BaseSettingPopup* popup = OpenSettings(kind.home);
        ASSERT_NE(popup, nullptr);
        engine::Dropdown* dropdown = popup->localizeDropDown.get();
        // Four rows, one of them inactive, leave three options: English, French and German.
        ASSERT_EQ(dropdown->options().size(), 3u);
        EXPECT_EQ(dropdown->options()[1].text, "Français");
        EXPECT_EQ(dropdown->value(), 0);

        // Cleared so that the mark seen below can come only from choosing the option.
        game.user->SetDataChanged(false);
        dropdown->SetValue(1);
        // Option 1 is French, which is row 2 of the whole table because the inactive Vietnamese
        // row still counts. Saving the option's own position would give 1, and the wrong language.
        EXPECT_EQ(game.user->Language(), 2);
        EXPECT_TRUE(game.user->DataChanged());
        EXPECT_EQ(localization->CurrentLanguage(), engine::SystemLanguage::French);
        Close(popup);

        // The way back is tested here: the saved row 2 must turn into option 1. The popup is the
        // same object as before, so the dropdown pointer still holds.
        ASSERT_EQ(OpenSettings(kind.home), popup);
        EXPECT_EQ(dropdown->value(), 1) << "the saved row is shown";
        dropdown->SetValue(2);
        // Option 2 is row 3, again one further on for the skipped row.
        EXPECT_EQ(game.user->Language(), 3);
        EXPECT_EQ(localization->CurrentLanguage(), engine::SystemLanguage::German);
        Close(popup);
    }
    table.SetDatas(shipped);
    localization->SetCurrentLanguage(engine::SystemLanguage::English);
}

// Vibration switched on gives one soft pulse; switched off, none. Every switch is saved by its
// manager and shows its off cover.
TEST_F(SettingPopupsTest, EachSwitchIsSavedByItsManagerAndOnlyVibrationOnPulses) {
    for (const Kind& kind : kBothPopups) {
        SCOPED_TRACE(kind.what);
        BaseSettingPopup* popup = OpenSettings(kind.home);
        ASSERT_NE(popup, nullptr);
        // A reference to the shared list of pulses; it is cleared in each round, since the round
        // before has left its pulse in it.
        std::vector<int>& pulses = engine::Haptics::Played();
        pulses.clear();
        Tap(popup->hapticButton.get());
        EXPECT_FALSE(game.vibration->Status());
        EXPECT_TRUE(popup->hapticOffObject->activeSelf());
        EXPECT_TRUE(pulses.empty()) << "switched off: no pulse";
        Tap(popup->hapticButton.get());
        EXPECT_TRUE(game.vibration->Status());
        EXPECT_EQ(pulses, std::vector<int>{8}) << "switched on: one soft pulse";

        const std::pair<engine::Button*, std::function<bool()>> sound[] = {
            {popup->soundButton.get(), [this] { return game.sound->SFXStatus(); }},
            {popup->musicButton.get(), [this] { return game.sound->MusicStatus(); }}};
        for (const auto& [button, status] : sound) {
            Tap(button);
            EXPECT_FALSE(status());
            // On disk by the end of the tap's frames.
            const auto bytes = game.save->Core().Storage().Read(molvane::SaveStorage::Source::Main);
            ASSERT_TRUE(bytes);
            // Compares the whole sound record with the one in memory, so a tap that saved one
            // switch and damaged the other would fail too.
            EXPECT_EQ(
                savetest::SavedModule(nlohmann::json::parse(*bytes, nullptr, false), game.sound->SaveKey()),
                game.sound->GetData());
            // Back on, so that the next popup also starts from switches that are on.
            Tap(button);
            EXPECT_TRUE(status());
        }
        EXPECT_FALSE(popup->soundOffObject->activeSelf());
        Close(popup);
    }
}

// Each switch shows where it stands: the green track with its knob at the right and "ON", or the
// grey one with the knob at the left and "OFF". The language list opens as a panel of the game's
// look, on screen, beside the box it opens from rather than over it.
TEST_F(SettingPopupsTest, SwitchesShowOnOrOffAndTheLanguageListIsAPanelOnScreen) {
    // The words on the tracks are compared as text below, so the language has to be fixed first.
    UseEnglishTexts();
    const engine::Rect screen{0, 0, 1080, 1920};
    // Half a unit of slack keeps rounding in the layout from failing an edge that lies exactly on
    // the screen's border.
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
    };
    for (const Kind& kind : kBothPopups) {
        SCOPED_TRACE(kind.what);
        BaseSettingPopup* popup = OpenSettings(kind.home);
        ASSERT_NE(popup, nullptr);
        const std::string name = kind.home ? "home-settings" : "level-settings";
        // With sound off and the other two on, one opening shows both looks of a switch.
        Tap(popup->soundButton.get());
        ASSERT_FALSE(game.sound->SFXStatus());
        screentest::LookShots(name + "-sound-off");
        const std::pair<engine::Button*, bool> switches[] = {{popup->soundButton.get(), false},
                                                             {popup->musicButton.get(), true},
                                                             {popup->hapticButton.get(), true}};
        for (const auto& [button, on] : switches) {
            engine::Transform* row = button->transform();
            // Each switch has an "On" and an "Off" child, and the one matching its setting must be
            // active. Its word and knob are looked up beneath it, so renaming these objects in the
            // template breaks the test.
            engine::Transform* shown = row->Find(on ? "On" : "Off");
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
            EXPECT_EQ(shown->Find("Word")->GetComponent<engine::Text>()->text(), on ? "ON" : "OFF");
            // The knob sits at the end the switch stands at.
            const engine::Rect track = dynamic_cast<engine::RectTransform*>(shown)->WorldRect();
            const engine::Rect knob = dynamic_cast<engine::RectTransform*>(shown->Find("Knob"))->WorldRect();
            // The comparison must equal the setting: the knob's centre lies right of the track's
            // centre when on, and not right of it when off.
            EXPECT_EQ(knob.center().x > track.center().x, on);
        }
        // Sound goes back on, because the next round's first tap is expected to switch it off.
        Tap(popup->soundButton.get());

        engine::Dropdown* dropdown = popup->localizeDropDown.get();
        // A tap on the box opens the list.
        const engine::Vector2 centre = screentest::UiRig::CentreOf(dropdown->transform());
        // Press and release fall in different frames, and two more let the list be built before it
        // is examined.
        engine::Input::InjectPointerDown(centre);
        app.Step(kFrame);
        engine::Input::InjectPointerUp(centre);
        app.StepFrames(2, kFrame);
        ASSERT_TRUE(dropdown->IsExpanded());
        screentest::LookShots(name + "-languages");
        engine::GameObject* list = dropdown->list();
        ASSERT_NE(list, nullptr);
        const engine::Rect listRect = list->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_TRUE(inside(listRect, screen)) << listRect.y << " " << listRect.height;
        const engine::Rect box = dropdown->GetComponent<engine::RectTransform>()->WorldRect();
        // Passes when the list lies wholly below the box or wholly above it, with the same half
        // unit of slack; a list that overlaps the box by more fails both halves.
        EXPECT_TRUE(listRect.yMax() <= box.yMin() + 0.5f || listRect.yMin() >= box.yMax() - 0.5f)
            << "the list leaves its box in sight";
        const engine::Image* panel = list->GetComponent<engine::Image>();
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->sprite(), nullptr) << "a panel, not a plain white box";
        // One child for each option: a template row left among them, or a missing option, would
        // change the count.
        EXPECT_EQ(list->transform()->childCount(), static_cast<int>(dropdown->options().size()));
        // Closed before its popup, so the next opening does not begin with a list already
        // expanded.
        dropdown->Hide();
        app.StepFrames(2, kFrame);
        Close(popup);
    }
    // The level's settings in the languages with the longest words for Home and Retry.
    const std::pair<engine::SystemLanguage, const char*> languages[] = {
        {engine::SystemLanguage::French, "fr"},
        {engine::SystemLanguage::Spanish, "es"},
        {engine::SystemLanguage::Vietnamese, "vi"},
        {engine::SystemLanguage::German, "de"}};
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    // This part takes pictures for the eye; the only thing it asserts is that the popup opened.
    for (const auto& [language, code] : languages) {
        localization->SetCurrentLanguage(language);
        BaseSettingPopup* popup = OpenSettings(false);
        ASSERT_NE(popup, nullptr);
        screentest::LookShots(std::string("level-settings-") + code);
        Close(popup);
    }
    // The localization manager is shared, so the last language of the loop must not stay behind.
    localization->SetCurrentLanguage(engine::SystemLanguage::English);
}

TEST_F(SettingPopupsTest, TheHomeSettingsShowTheVersionAndOpenTheirLinks) {
    auto* popup = Open<SettingPopup>(Define::UIName::SETTING_POPUP);
    ASSERT_NE(popup, nullptr) << "the game's own template";
    screentest::UiRig::Screenshot("setting-popup");
    EXPECT_EQ(popup->txtVersion->text(), "v" + engine::Application::version());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with "v0.".
    EXPECT_EQ(popup->txtVersion->text().rfind("v0.", 0), 0u);
    EXPECT_FALSE(popup->restoreButton->gameObject()->activeSelf()) << "purchases are not restored here";

    struct Case {
        const char* what;
        engine::Button* button;
        std::string opened;
    };
    // The rating link ends in the application identifier the fixture gave to the review manager;
    // the other two are built from the popup's own site address.
    const Case cases[] = {
        {"rate", popup->rateMeButton.get(), "market://details?id=com.shelfwise.game"},
        {"privacy", popup->btnPrivacy.get(), SettingPopup::webSite + "/policy/privacy-policy.html"},
        {"contact", popup->btnContactUs.get(), SettingPopup::webSite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(c.button);
        ASSERT_FALSE(urls.List().empty());
        EXPECT_EQ(urls.List().back(), c.opened);
    }
    // Three taps and three addresses: a button that opened two pages would pass the check on the
    // last entry but not this one.
    EXPECT_EQ(urls.List().size(), 3u);
}

// The privacy-options form: an error (or no answer in time) is logged; the button stays tappable
// exactly when the consent service says the options are required.
TEST_F(SettingPopupsTest, ThePrivacyOptionsFormLogsItsErrorAndAsksWhetherItIsRequired) {
    auto* popup = Open<SettingPopup>(Define::UIName::SETTING_POPUP);
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* what;
        Reply form;
        bool required;
        // The full message expected in the log, or null when the form closes without an error and
        // nothing may be logged.
        const char* logged;
    };
    const Case cases[] = {
        {"dismissed, not required", Reply::Ok, false, nullptr},
        {"dismissed, required", Reply::Ok, true, nullptr},
        {"an error", Reply::Error, true, "Error showing privacy options form with error: form failed"},
        {"no answer", Reply::Never, false,
         "Error showing privacy options form with error: no answer in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        consent.form = c.form;
        consent.required = c.required;
        // The first case leaves the button untappable, so each round starts with it tappable
        // again; the result then comes from this round's answer.
        popup->btnManagePrivacy->SetInteractable(true);
        engine::LogCapture log;
        popup->OnButtonManagePrivacyClicked();
        // One second beyond the popup's own waiting limit, so the case without an answer has run
        // into its timeout. The same wait serves the cases that answer.
        app.RunFor(SettingPopup::kFormWaitLimit + 1, kFrame);
        EXPECT_EQ(popup->btnManagePrivacy->interactable(), c.required);
        // Counts the common start of the message, so an error with another reason, or the same one
        // logged twice, fails as well.
        EXPECT_EQ(log.Count("Error showing privacy options form"), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    // One form for each of the four cases, the unanswered one included.
    EXPECT_EQ(consent.shown, 4);
}

TEST_F(SettingPopupsTest, TheConsentNoticeReportsYesOnceAndIsGone) {
    auto* notice = game.ui->Open<GDPRUIv2>(Define::UIName::GDPR_UI);
    ASSERT_NE(notice, nullptr) << "the game's own template";
    app.StepFrames(30, kFrame);
    screentest::UiRig::Screenshot("gdpr-notice");
    Tap(notice->_btnPrivacyPolicy.get());
    EXPECT_EQ(urls.List(), std::vector<std::string>{SettingPopup::webSite + SettingPopup::PRIVACY_PAGE});

    // A reference that turns empty when its object is destroyed; the plain pointer could not be
    // tested after that.
    engine::Ref<GDPRUIv2> ref(notice);
    // Noted before the tap, because the button is gone by the time the same place is pressed
    // again.
    engine::Vector2 where = screentest::UiRig::CentreOf(notice->_btnContinute->transform());
    Tap(notice->_btnContinute.get());
    // Exact because the recorder keeps consent events alone; what the home menu sends does not
    // count here.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "gdpr_consent");
    ASSERT_EQ(analytics.events[0].fields.size(), 1u);
    EXPECT_EQ(analytics.events[0].fields[0].first, "gdpr_type");
    EXPECT_EQ(analytics.events[0].fields[0].second, "yes");
    app.StepFrames(2, kFrame);
    EXPECT_FALSE(ref) << "destroyed, not cached";
    EXPECT_FALSE(game.ui->IsSpecificViewShown(Define::UIName::GDPR_UI));
    // Presses the spot where the button was, by position and without touching the destroyed
    // notice. A second event would mean that something there still answers.
    engine::Input::InjectPointerDown(where);
    app.Step(kFrame);
    engine::Input::InjectPointerUp(where);
    app.StepFrames(2, kFrame);
    EXPECT_EQ(analytics.events.size(), 1u);
}

}  // namespace
