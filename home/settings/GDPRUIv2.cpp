/*
 * Shows the privacy notice and records the player's consent. The template builder at the end
 * creates the panel, connects its two buttons to the click methods and is registered under the
 * path by which the popup is loaded. Continue is the only button that closes the view and logs the
 * answer.
 */
#include "home/settings/GDPRUIv2.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/settings/SettingPopup.h"
#include "services/analytics/EventConsent.h"

void GDPRUIv2::OnContinuteClick() {
    // One answer: the view is gone (destroyed at the end of the frame) once it has closed.
    if (!gameObject()->activeInHierarchy()) return;
    // Closing comes first, so the check above can turn away a second press and one answer logs one
    // event.
    CloseSelf(true);
    Velmora::Libs::EventGDPR consent;
    // "yes" is the one value sent, as the view offers no button to decline.
    consent.gdpr_type = "yes";
    LogAnalyticEvent(consent);
}

void GDPRUIv2::OnPrivacyPolicyClick() {
    // The view stays open behind the page, so the player still has to press continue afterwards.
    engine::Application::OpenURL(SettingPopup::webSite + SettingPopup::PRIVACY_PAGE);
}

namespace {

// The template ("UI/GDPRUI"): the dimmed screen, the panel with its ribbon, the notice, the privacy
// link and continue.
engine::GameObject* BuildGDPRUI(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("GDPRUI", parent, {900, 1000});
    scaffold.ShowBackdrop();
    auto* view = scaffold.root->AddComponent<GDPRUIv2>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_GDPR_TITLE");
    engine::Text* notice = ViewBuilder::Label("Notice", panel, {0.5f, 1}, {780, 460}, {0, -420}, 44,
                                              ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(notice, "STRING_GDPR_MESSAGE");
    auto privacy = ViewBuilder::Button("PrivacyPolicyButton", panel, ViewBuilder::ButtonColor::Blue,
                                       {0.5f, 0}, {560, 120}, {0, 260}, "STRING_PRIVACY_POLICY", 46);
    auto next = ViewBuilder::Button("ContinueButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                    {560, 140}, {0, 100}, "STRING_CONTINUE");
    view->_btnPrivacyPolicy = engine::Ref<engine::Button>(privacy.button);
    view->_btnContinute = engine::Ref<engine::Button>(next.button);
    // Connected through the view's own fields, so both must be assigned first.
    view->_btnPrivacyPolicy->onClick().AddListener([view] { view->OnPrivacyPolicyClick(); });
    view->_btnContinute->onClick().AddListener([view] { view->OnContinuteClick(); });
    return scaffold.root;
}

// Constructed at program start, this makes the builder available by path before the popup is asked
// for.
const engine::PrefabRegistrar kGDPRUI(std::string("UI/") + Define::UIName::GDPR_UI, BuildGDPRUI);

}  // namespace
