/*
 * Runs the time-out popup, which ends in a revive or a loss. OnOpen resets the guard `_acted`,
 * hides the gameplay HUD and delays the give-up button; the two click handlers then show an ad and
 * finish in their ad-closed methods. A revive restarts the timer, spends a retry and brings the
 * HUD back, while giving up closes the popup and reports the loss. Start separately places a shop
 * bundle card in its slot.
 */
#include "gameplay/screens/TimeUpPopup.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/board/EventData.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {
void ShowHud(bool show) {
    // The event carries a pointer to this local object, so a listener may read it during the call
    // but must not keep it.
    EventData::GameplayMenuUIData data(show);
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &data);
}
}  // namespace

void TimeUpPopup::OnOpen() {
    BasePopup::OnOpen();
    // Left over from an earlier opening, a true value would make both buttons ignore every tap.
    _acted = false;
    ShowHud(false);
    if (engine::Button* giveUp = giveUpButton.get()) {
        giveUp->gameObject()->SetActive(false);
        StartCoroutine(ShowGiveUpLater(engine::Ref<TimeUpPopup>(this)));
    }
}

engine::Routine TimeUpPopup::ShowGiveUpLater(engine::Ref<TimeUpPopup> self) {
    co_await engine::Wait(kGiveUpDelay);
    // The popup can be destroyed during the wait, so the reference and the button are both checked
    // after resuming.
    if (self && self->giveUpButton) self->giveUpButton->gameObject()->SetActive(true);
}

void TimeUpPopup::OnClickRevive() {
    // The click itself leaves `_acted` false. It is set only when the ad reports back, so a player
    // whose ad gives no answer can still press either button.
    if (_acted || IsClosing()) return;
    ScreenSound::Click();
    engine::Ref<TimeUpPopup> self(this);
    ScreenServices::Get().ShowReward(
        [self] {
            if (self) self->OnReviveAdClosed();
        },
        Define::WhereToLog::TIME_UP_REVIVE);
}

void TimeUpPopup::OnReviveAdClosed() {
    // One revive per time-out: a second answer of the ad, or one after giving up, does nothing.
    ScreenServices& services = ScreenServices::Get();
    // With no retry left the answer changes nothing, so the count cannot drop below zero here.
    if (_acted || IsClosing() || services.RetryLeft() <= 0) return;
    _acted = true;
    services.StartTimer(kAddedTime);
    services.SetRetryLeft(services.RetryLeft() - 1);
    ShowHud(true);
    CloseSelf(false);
}

void TimeUpPopup::OnClickGiveUp() {
    if (_acted || IsClosing()) return;
    // Set before the ad, unlike on the revive path, so no further tap on either button counts
    // while the ad is showing.
    _acted = true;
    engine::Ref<TimeUpPopup> self(this);
    ScreenServices::Get().ShowInterstitial(
        [self] {
            if (self) self->OnGiveUpAdClosed();
        },
        Define::WhereToLog::TIME_UP_GIVE_UP);
}

void TimeUpPopup::OnGiveUpAdClosed() {
    ScreenSound::Click();
    CloseSelf(false);
    ScreenServices::Get().Lose();
}

void TimeUpPopup::Start() {
    // Once per popup: the fifth bundle of the shop's second general list.
    IHomeShop* shop = Port<IHomeShop>();
    engine::RectTransform* slot = _limitedTimeItemView.get();
    if (!shop || !slot) return;
    const std::vector<const IAPData*> bundles = shop->GeneralBundle2();
    // The index is 4, so the list needs at least five entries; a shorter list or a null entry
    // leaves the slot empty.
    if (bundles.size() <= kOfferIndex || !bundles[kOfferIndex]) return;
    shop->AddGeneralItemView(
        slot, *bundles[kOfferIndex], [] { OnBuySuccess(); }, Define::WhereToLog::IAP_SHOP);
}

void TimeUpPopup::OnClose() {
    BasePopup::OnClose();
}

namespace {

engine::GameObject* BuildTimeUpPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("TimeUpPopup", parent, {900, 1480});
    auto* view = scaffold.Attach<TimeUpPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_TIME_UP");
    engine::Image* clock =
        ViewBuilder::Picture("Clock", panel, "UI/Icons/clock", {0.5f, 1}, {170, 170}, {0, -210});
    (void)clock;
    engine::Text* desc = ViewBuilder::Label("Description", panel, {0.5f, 0.5f}, {740, 130}, {0, 370}, 46,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(desc, "STRING_TIME_UP_DESC");
    auto revive = ViewBuilder::Button("AdsButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                      {460, 160}, {0, 300}, "STRING_REVIVE", 66);
    ViewBuilder::Picture("AdIcon", revive.rect, "Grids/Ads/marker", {0, 0.5f}, {96, 78}, {70, 8});
    // The ad icon hangs on the button's left edge, so the label moves 40 to the right to leave
    // room for it.
    revive.label->rectTransform()->SetAnchoredPosition({40, 6});
    view->adsButton = engine::Ref<engine::Button>(revive.button);
    revive.button->onClick().AddListener([view] { view->OnClickRevive(); });
    // The shop's offer of the moment, a little smaller than in the shop.
    engine::RectTransform* offer =
        ViewBuilder::Rect("LimitedTimeItem", panel, {0.5f, 0.5f}, {1000, 560}, {0, 0});
    // The 1000 by 560 slot is drawn at 840 by about 470, which fits the 900 wide panel.
    offer->SetLocalScale({0.84f, 0.84f, 1});
    view->_limitedTimeItemView = engine::Ref<engine::RectTransform>(offer);
    auto giveUp = ViewBuilder::Button("GiveUpButton", panel, ViewBuilder::ButtonColor::Red, {0.5f, 0},
                                      {380, 130}, {0, 120}, "STRING_GIVE_UP", 52);
    view->giveUpButton = engine::Ref<engine::Button>(giveUp.button);
    giveUp.button->onClick().AddListener([view] { view->OnClickGiveUp(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kTimeUp(std::string("UI/") + Define::UIName::TIME_UP_POPUP, BuildTimeUpPopup);

}  // namespace
