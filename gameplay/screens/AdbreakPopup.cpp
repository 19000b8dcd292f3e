/*
 * Runs a short break that ends in a rewarded ad and pays coins for it. OnOpen starts a waiting
 * coroutine and an endless spinner; after the wait the coroutine asks ScreenServices for the ad,
 * whose callback leads to OnAdClosed, which pays and closes. OnClose stops the coroutine and the
 * spinner. The builder at the end assembles the view and is registered under the popup's UI path.
 */
#include "gameplay/screens/AdbreakPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/LoadingPopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

void AdbreakPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // Cleared on each opening, because the view is closed without destroying it and the flag would
    // otherwise still block the next payment.
    _paid = false;
    _waiting = StartCoroutine(WaitAndShowAd(engine::Ref<AdbreakPopup>(this)));
    _rotateTween.Kill(false);
    if (engine::RectTransform* icon = _loadingIcon.get()) {
        _rotateTween = ViewTweens::TurnBy(icon, -360, 2);
        _rotateTween.SetLoops(-1, engine::LoopType::Incremental);
    }
    if (engine::Text* text = coinText.get()) text->SetText("+" + std::to_string(kCoins));
}

engine::Routine AdbreakPopup::WaitAndShowAd(engine::Ref<AdbreakPopup> self) {
    co_await engine::Wait(kWaitSeconds);
    // The view may be gone after the wait, so the Ref is tested before going on; the ad callback
    // tests it again for the same reason.
    if (!self) co_return;
    ScreenServices::Get().ShowReward(
        [self] {
            if (self) self->OnAdClosed();
        },
        Define::WhereToLog::GRID_LOCKED);
}

void AdbreakPopup::OnAdClosed() {
    // The coins are paid once, and only while the break is still on screen.
    if (_paid || !gameObject()->activeInHierarchy()) return;
    // Set before the coins are added, so a call arriving during AddCoin pays nothing more.
    _paid = true;
    ScreenServices::Get().AddCoin(kCoins, Define::WhereToLog::GRID_AD_BREAK);
    CloseSelf(false);
}

void AdbreakPopup::OnClickClose() {
    CloseSelf(false);
}

void AdbreakPopup::OnClose() {
    molvane::BaseUIView::OnClose();
    // Without this, closing during the wait would still bring up the ad afterwards.
    StopCoroutine(_waiting);
    _rotateTween.Kill(false);
}

namespace {

engine::GameObject* BuildAdbreakPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("AdbreakPopup", parent, {820, 760});
    scaffold.ShowBackdrop();
    auto* view = scaffold.root->AddComponent<AdbreakPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_AD_BREAK", 700);
    engine::RectTransform* spinner = LoadingPopup::BuildSpinner(panel, 200);
    spinner->SetAnchoredPosition({0, 80});
    view->_loadingIcon = engine::Ref<engine::RectTransform>(spinner);
    engine::Text* desc = ViewBuilder::Label("Description", panel, {0.5f, 0.5f}, {700, 80}, {0, -90}, 44,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(desc, "STRING_AD_BREAK_DESC");
    ViewBuilder::Picture("Coin", panel, "Image/Shop/goldIcon", {0.5f, 0}, {110, 110}, {-90, 150});
    view->coinText = engine::Ref<engine::Text>(
        ViewBuilder::Label("CoinText", panel, {0.5f, 0}, {260, 100}, {70, 150}, 72, ViewBuilder::kGold));
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickClose(); });
    return scaffold.root;
}

// Its constructor runs during static initialisation and ties the path to the builder.
const engine::PrefabRegistrar kAdbreak(std::string("UI/") + Define::UIName::AD_BREAK_POPUP,
                                       BuildAdbreakPopup);

}  // namespace
