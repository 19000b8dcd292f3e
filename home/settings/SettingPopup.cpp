/*
 * Fills the settings popup and answers its buttons, whose handlers do nothing once the popup is
 * closing. Most of them hand over to the system or the review manager at once, while the privacy
 * options run as a coroutine that waits for the consent form and then updates the button. The
 * builder places the shared controls first, hangs the links below them and connects each visible
 * button to its handler.
 */
#include "home/settings/SettingPopup.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/Port.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "services/review/IConsentService.h"
#include "services/review/ReviewClientManager.h"

std::string SettingPopup::VersionText() {
    return "v" + engine::Application::version();
}

void SettingPopup::OnOpen() {
    ReadStatusAndLanguages();
    BasePopup::OnOpen();
    ShowStatus();
    if (engine::Text* version = txtVersion.get()) version->SetText(VersionText());
    // The template hides this button too; hiding it here makes each opening start that way,
    // whatever changed it in between.
    if (engine::Button* restore = restoreButton.get()) restore->gameObject()->SetActive(false);
}

void SettingPopup::CloseSettingPopup() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

void SettingPopup::OnClickRateMeButton() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // Without a review manager the tap only plays its click.
    if (auto* review = Velmora::Libs::ReviewClientManager::I()) review->DirectlyOpen();
}

void SettingPopup::OnClickPrivacyButton() {
    if (IsClosing()) return;
    // The two parts are joined as they are: PRIVACY_PAGE brings the slash, so `webSite` must not
    // end with one.
    engine::Application::OpenURL(webSite + PRIVACY_PAGE);
}

void SettingPopup::OnClickContactUsButton() {
    if (IsClosing()) return;
    engine::Application::OpenURL(webSite);
}

void SettingPopup::OnButtonManagePrivacyClicked() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // The coroutine gets a Ref and not a bare pointer, because the popup may be gone before the
    // form is answered.
    StartCoroutine(ShowPrivacyOptions(engine::Ref<SettingPopup>(this)));
}

// Static, so no member can be reached by accident after the wait; the popup is used only through
// `self`, once it has been checked.
engine::Routine SettingPopup::ShowPrivacyOptions(engine::Ref<SettingPopup> self) {
    Velmora::Libs::IConsentService* consent = Port<Velmora::Libs::IConsentService>();
    // Stands as the message when there is no service; otherwise the form's result replaces it, and
    // an empty text means success.
    std::string error = "the consent service is not available";
    if (consent) {
        std::unique_ptr<Velmora::Libs::IPendingAnswer> form = consent->ShowPrivacyOptionsForm();
        // Real time keeps the limit running while game time is slowed or stopped. A form shown at
        // 100 s is given up at the first frame from 115 s on.
        const double limit = engine::Time::unscaledTimeAsDouble() + kFormWaitLimit;
        while (!form->IsDone() && engine::Time::unscaledTimeAsDouble() < limit) co_await engine::NextFrame();
        // Asked again after the loop, so an answer that arrives in the same frame as the limit
        // still counts.
        error = form->IsDone() ? form->Error() : std::string("no answer in time");
    }
    if (!error.empty()) engine::Log::Error("Error showing privacy options form with error: " + error);
    // Looked up only after the wait. The error is logged before this, so a failure is reported
    // even when the popup has closed.
    SettingPopup* popup = self.get();
    if (!popup || !consent) co_return;
    // The button follows the service's present state, also after an error or a timeout.
    if (engine::Button* manage = popup->btnManagePrivacy.get())
        manage->SetInteractable(consent->PrivacyOptionsRequired());
}

namespace {

// A link button: a blue button with its caption.
engine::Button* Link(engine::RectTransform* panel, const std::string& name, const std::string& key,
                     engine::Vector2 size, engine::Vector2 position, ViewBuilder::ButtonColor color) {
    // Narrow buttons get a smaller caption: the links 300 wide use size 40, the ones 620 wide use
    // 46.
    ViewBuilder::LabeledButton link =
        ViewBuilder::Button(name, panel, color, {0.5f, 1}, size, position, key, size.x < 400 ? 40 : 46);
    // Clear of the rim at the top and bottom: a long caption ("Chính sách bảo mật") takes two lines
    // inside the face, or is drawn smaller.
    link.label->rectTransform()->SetSizeDelta({size.x - 40, size.y - 30});
    return link.button;
}

// The template ("UI/Popup/SettingPopup"): the cream panel with its ribbon, the switches and the
// language, the rate button, the privacy and contact links side by side, the privacy options, and
// the version at the foot of the panel.
engine::GameObject* BuildSettingPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("SettingPopup", parent, {880, 1400});
    auto* view = scaffold.Attach<SettingPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_SETTING");
    // The link rows are placed from this returned height at 90, 240, 390 and 540 below it, so they
    // move together when the shared controls grow or shrink.
    const float below = BaseSettingPopup::BuildControls(panel, view, -210);

    using Color = ViewBuilder::ButtonColor;
    view->rateMeButton = engine::Ref<engine::Button>(
        Link(panel, "RateMeButton", "STRING_RATE_US", {620, 120}, {0, below - 90}, Color::Orange));
    // This link and the next share a row: 300 wide and centred at -160 and 160, they leave a gap
    // of 20.
    view->btnPrivacy = engine::Ref<engine::Button>(
        Link(panel, "PrivacyButton", "STRING_PRIVACY_POLICY", {300, 140}, {-160, below - 240}, Color::Blue));
    view->btnContactUs = engine::Ref<engine::Button>(
        Link(panel, "ContactUsButton", "STRING_CONTACT_US", {300, 140}, {160, below - 240}, Color::Blue));
    view->btnManagePrivacy = engine::Ref<engine::Button>(Link(
        panel, "ManagePrivacyButton", "STRING_MANAGE_PRIVACY", {620, 120}, {0, below - 390}, Color::Blue));
    view->restoreButton = engine::Ref<engine::Button>(
        Link(panel, "RestoreButton", "STRING_RESTORE", {620, 120}, {0, below - 540}, Color::Green));
    view->restoreButton->gameObject()->SetActive(false);
    // Anchored to the panel's bottom edge, so its place does not depend on `below`.
    view->txtVersion = engine::Ref<engine::Text>(ViewBuilder::Label("Version", panel, {0.5f, 0}, {600, 60},
                                                                    {0, 60}, 36, ViewBuilder::kInk,
                                                                    engine::TextAlign::MiddleCenter, false));
    view->closeButton = engine::Ref<engine::Button>(ViewBuilder::CloseButton(panel));

    view->rateMeButton->onClick().AddListener([view] { view->OnClickRateMeButton(); });
    view->btnPrivacy->onClick().AddListener([view] { view->OnClickPrivacyButton(); });
    view->btnContactUs->onClick().AddListener([view] { view->OnClickContactUsButton(); });
    view->btnManagePrivacy->onClick().AddListener([view] { view->OnButtonManagePrivacyClicked(); });
    view->closeButton->onClick().AddListener([view] { view->CloseSettingPopup(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kSettingPopup(std::string("UI/") + Define::UIName::SETTING_POPUP,
                                            BuildSettingPopup);

}  // namespace
