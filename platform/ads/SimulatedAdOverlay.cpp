/*
 * Builds the simulated ads' canvas once in Awake(), then asks the two networks each frame which ad
 * is up and draws it. Showing() picks the unit, Update() copies its label and remaining time into
 * the texts, and PressClose() hands the button press back to that unit, whose new state the next
 * Update() finds. The only state kept here is what was last drawn, so with no networks set both
 * the overlay and the banner stay hidden.
 */
#include "platform/ads/SimulatedAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedMediation.h"

namespace {

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Text* Label(engine::GameObject* parent, const char* name, float size, engine::Vector2 position,
                    const std::string& text) {
    // The box spans the parent's width less 80 units and is 1.6 times the font size high: size 60
    // gives 96.
    engine::GameObject* object = Box(name, parent, {0, 0.5f}, {1, 0.5f}, {-80, size * 1.6f}, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAlign::MiddleCenter);
    label->SetRichText(false);
    label->SetColor({1, 1, 1, 1});
    label->SetText(text);
    // Lets touches through, so the label on the close button does not take the press meant for the
    // button.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void SimulatedAdOverlay::SetNetworks(SimulatedMediation* mediation, SimulatedAdNetwork* network) {
    mediation_ = mediation;
    network_ = network;
}

// Update() uses the built objects without null checks, so they have to exist before the first
// frame.
void SimulatedAdOverlay::Awake() {
    Build();
}

void SimulatedAdOverlay::Build() {
    engine::GameObject* root = engine::GameObject::Create("SimulatedAds", gameObject()->transform());
    root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::CanvasScaler>();

    overlay_ = Box("Advertisement", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay_->AddComponent<engine::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.97f});  // takes every touch
    Label(overlay_, "Title", 60, {0, 320}, "SIMULATED ADVERTISEMENT");
    Label(overlay_, "Note", 40, {0, 220}, "No real ad network is connected");
    kind_ = Label(overlay_, "Kind", 56, {0, 60}, "");
    countdown_ = Label(overlay_, "Countdown", 96, {0, -120}, "");
    engine::GameObject* close = Box("Close", overlay_, {1, 1}, {1, 1}, {220, 110}, {-150, -120});
    close->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.9f, 1});
    close->AddComponent<engine::Button>()->onClick().AddListener([this] { PressClose(); });
    closeLabel_ = Label(close, "Label", 40, {0, 0}, "Close");
    closeLabel_->SetColor({0.1f, 0.1f, 0.15f, 1});
    overlay_->SetActive(false);

    // A standard banner's height on a phone, in the 1920-high reference.
    banner_ = Box("Banner", root, {0, 0}, {1, 0}, {0, 100}, {0, 50});
    banner_->AddComponent<engine::Image>()->SetColor({0.95f, 0.8f, 0.2f, 1});
    Label(banner_, "Label", 38, {0, 0}, "Simulated banner advertisement")->SetColor({0.15f, 0.1f, 0, 1});
    banner_->SetActive(false);
}

// The mediation is asked first: if both networks had an ad up, its ad would be drawn and closed
// first.
SimulatedAdUnit* SimulatedAdOverlay::Showing() const {
    if (mediation_)
        if (SimulatedAdUnit* unit = mediation_->Showing()) return unit;
    if (network_ && network_->AppOpen().Showing()) return &network_->AppOpen();
    return nullptr;
}

bool SimulatedAdOverlay::OverlayShown() const {
    return overlay_ && overlay_->activeSelf();
}
bool SimulatedAdOverlay::BannerShown() const {
    return banner_ && banner_->activeSelf();
}

void SimulatedAdOverlay::PressClose() {
    // Looks the unit up afresh instead of using shownUnit_, so a press after the ad has ended does
    // nothing.
    if (SimulatedAdUnit* unit = Showing()) unit->Close();
}

void SimulatedAdOverlay::Update() {
    SimulatedAdUnit* unit = Showing();
    // A full-screen ad hides the banner, which comes back by itself afterwards if its view is
    // still visible.
    const bool bannerVisible = !unit && network_ && network_->VisibleBanner();
    if (banner_->activeSelf() != bannerVisible) banner_->SetActive(bannerVisible);
    if (!unit) {
        if (overlay_->activeSelf()) overlay_->SetActive(false);
        shownUnit_ = nullptr;
        return;
    }
    // The second test catches one unit taking over from another between two frames. Remaining() is
    // never negative, so -1 matches no countdown value and both texts are set again below.
    if (!overlay_->activeSelf() || shownUnit_ != unit) {
        overlay_->SetActive(true);
        kind_->SetText(unit->Label());
        shownUnit_ = unit;
        shownSeconds_ = -1;
    }
    // Rounds up, so 4.2 seconds left reads 5 and the button turns from Skip to Close only when the
    // full length has passed.
    const int seconds = static_cast<int>(std::ceil(unit->Remaining()));
    if (seconds == shownSeconds_) return;  // the texts change once a second
    shownSeconds_ = seconds;
    countdown_->SetText(seconds > 0 ? std::to_string(seconds) : "");
    closeLabel_->SetText(seconds > 0 ? "Skip" : "Close");
}
