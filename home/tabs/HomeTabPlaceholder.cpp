/*
 * Shows a fixed card while its tab is the announced one. The component sits on a holder that stays
 * active and switches only the Root child below it, so hiding the card does not stop it from
 * hearing the next tab event.
 */
#include "home/tabs/HomeTabPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"

void HomeTabPlaceholder::Awake() {
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType tab) { OnTabChanged(tab); });
}

void HomeTabPlaceholder::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
}

// Announcing the same tab twice leaves the card shown and counts two refreshes.
void HomeTabPlaceholder::OnTabChanged(HomeTabType tab) {
    if (engine::GameObject* root = _root.get()) root->SetActive(tab == tabType);
    if (tab == tabType) ++refreshes;
}

HomeTabPlaceholder* HomeTabPlaceholder::Build(engine::Transform* parent, HomeTabType tab,
                                              const std::string& titleKey, const std::string& textKey,
                                              const std::string& picture) {
    engine::RectTransform* holder =
        ViewBuilder::Stretch("Tab" + std::to_string(static_cast<int>(tab)), parent);
    auto* view = holder->gameObject()->AddComponent<HomeTabPlaceholder>();
    // Set right after the component is added, before an announcement can be compared with the
    // default, Leaderboard.
    view->tabType = tab;
    engine::RectTransform* root = ViewBuilder::Stretch("Root", holder);
    view->_root = engine::Ref<engine::GameObject>(root->gameObject());
    engine::RectTransform* panel = ViewBuilder::Panel("Panel", root, {940, 1120}, {0, -20});
    ViewBuilder::Ribbon(panel, titleKey);
    engine::RectTransform* frame =
        ViewBuilder::Panel("Frame", panel, {520, 520}, {0, 120}, "UI/Panels/panel_inner");
    ViewBuilder::Picture("Picture", frame, picture, {0.5f, 0.5f}, {320, 320});
    engine::Text* text = ViewBuilder::Label("Text", panel, {0.5f, 0}, {820, 260}, {0, 230}, 44,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    text->SetWrap(true);
    ViewBuilder::Localize(text, textKey);
    // The card starts hidden and waits for the first announcement of its tab, even if that tab is
    // already current when it is built.
    root->gameObject()->SetActive(false);
    return view;
}
