/*
 * Runs the starter pack popup: its reward rows, its price, its purchase and a repeating countdown.
 * The builder at the end makes the view and is registered under the popup's name; Awake looks up
 * the two products, and each OnOpen restores the cycle's start from the profile, starts the
 * countdown and refills the view. The countdown and the purchase callback can both outlast the
 * popup, so they hold a Ref to it and test it before use. A successful purchase grants the reward
 * here, not in the purchase service's callback caller.
 */
#include "home/shop/StarterPackPopup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/BoosterItem.h"
#include "home/shop/ButtonDisccount.h"
#include "home/shop/ShopItemView.h"
#include "services/iap/GameIAP.h"

namespace {

// Null when the purchases singleton is not alive, so callers must test the result.
GameIAP* Purchases() {
    return GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
}

// Null both when the service is absent and when the catalogue entry is not an IAPData, since the
// cast then fails.
const IAPData* Product(const char* id) {
    const GameIAP* iap = Purchases();
    return iap ? dynamic_cast<const IAPData*>(iap->GetIAPProductSO(id)) : nullptr;
}

}  // namespace

void StarterPackPopup::Awake() {
    BasePopup::Awake();
    engine::Ref<StarterPackPopup> self(this);
    if (engine::Button* b = _btnClose.get())
        b->onClick().AddListener([self] {
            if (self) self->OnClickClose();
        });
    starterPackData = Product(Define::IapID::STARTER_PACK);
    starterPackNoDiscountData = Product(Define::IapID::STARTER_PACK_NO_DISCOUNT);
    // The keys fix the order of the booster rows for every later opening.
    boostersKeys.clear();
    if (starterPackData)
        for (const auto& [kind, count] : starterPackData->reward.boosters) boostersKeys.push_back(kind);
}

void StarterPackPopup::OnOpen() {
    BasePopup::OnOpen();
    // A purchase flag left from an earlier opening would make OnClickBuy ignore every tap.
    _purchasing = false;
    UserData* user = UserData::I();
    const std::optional<std::string>& stored = user ? user->StarterPackStartTime() : std::nullopt;
    std::optional<engine::DateTime> read;
    // The text is read as local time and must stay in a form that StoreStartTime's ToString
    // writes.
    if (stored && !stored->empty()) read = engine::DateTime::Parse(*stored, engine::DateTimeKind::Local);
    if (read) {
        startTime = *read;
    } else {
        // First opening, or a text that does not read as a date: a new cycle from now.
        startTime = engine::DeviceClock::Now();
        StoreStartTime();
    }
    countdownDuration = initialCountdownDurationInSeconds;
    // Stops a countdown that may still run, so that two never write the same timer. The start time
    // has to be settled before the new one begins, because the routine reads it.
    StopCoroutine(_countdown);
    _countdown = StartCoroutine(Countdown(engine::Ref<StarterPackPopup>(this)));

    // Without the product the timer still runs, but the rows and the price stay as they are.
    if (!starterPackData) return;
    if (engine::Text* coins = _txtCoinAmount.get())
        coins->SetText(std::to_string(starterPackData->reward.coin));
    const BoosterManager* boosters = BoosterManager::I();
    const IAPData* data = starterPackData;
    // One row per booster kind, made as needed and reused at later openings.
    std::erase_if(_lstBoosterItem,
                  [](BoosterItem* row) { return row == nullptr || row->gameObject()->IsPendingDestroy(); });
    // The list only grows, and the parent is tested in the condition because rows cannot be built
    // without it.
    while (_lstBoosterItem.size() < boostersKeys.size() && _boosterParent)
        _lstBoosterItem.push_back(BoosterItem::Build(_boosterParent.get()));
    for (size_t i = 0; i < _lstBoosterItem.size(); ++i) {
        BoosterItem* row = _lstBoosterItem[i];
        // Rows beyond the number of kinds are hidden and kept, not destroyed.
        row->gameObject()->SetActive(i < boostersKeys.size());
        if (i >= boostersKeys.size()) continue;
        int32_t count = 0;
        for (const auto& [kind, n] : data->reward.boosters)
            if (kind == boostersKeys[i]) count = n;
        row->Init(boosters ? boosters->GetBoosterSprite(boostersKeys[i]) : nullptr, count);
    }
    if (ButtonDisccount* buy = _btnBuy.get()) {
        engine::Ref<StarterPackPopup> self(this);
        // The undiscounted product only lends its price text, which is empty when that product is
        // not found. The purchase itself uses starterPackData.
        buy->Init(starterPackNoDiscountData ? starterPackNoDiscountData->PriceString() : std::string(),
                  starterPackData->PriceString(), [self] {
                      if (self) self->OnClickBuy();
                  });
    }
}

void StarterPackPopup::OnClose() {
    StopCoroutine(_countdown);
    _countdown = {};
    BasePopup::OnClose();
}

void StarterPackPopup::StoreStartTime() {
    // Without a profile nothing is stored, and the cycle's start lives only in this object.
    if (UserData* user = UserData::I()) user->SetStarterPackStartTime(startTime.ToString());
}

void StarterPackPopup::ResetCountdown() {
    startTime = engine::DeviceClock::Now();
    StoreStartTime();
    countdownDuration = initialCountdownDurationInSeconds;
}

std::string StarterPackPopup::TimerText(float seconds) {
    // Zero, negative and NaN input all fail the comparison and read as 00:00:00. For 90061 seconds
    // the hours are 25, the remaining 61 seconds give 1 minute, and 1 second is left: "25:01:01".
    const double s = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    const auto hours = static_cast<long long>(std::floor(s / 3600));
    const auto minutes = static_cast<long long>(std::floor(std::fmod(s, 3600) / 60));
    const auto secs = static_cast<long long>(std::floor(std::fmod(s, 60)));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

void StarterPackPopup::UpdateTimerDisplay(float seconds) {
    if (engine::Text* timer = _timer.get()) timer->SetText(TimerText(seconds));
}

// Static with a Ref parameter, so the routine's frame does not depend on a bare `this` after a
// wait. The clock is read once per outer pass, and the inner loop counts down from that. A popup
// opened 3600.5 seconds into the cycle has 82799.5 left and shows "22:59:59".
engine::Routine StarterPackPopup::Countdown(engine::Ref<StarterPackPopup> self) {
    while (self) {
        const auto elapsed =
            static_cast<float>((engine::DeviceClock::Now() - self->startTime).TotalSeconds());
        float remaining = self->countdownDuration - elapsed;
        if (remaining < 0) {
            // The cycle ran out: a new one starts now, and the next pass shows it.
            self->startTime = engine::DeviceClock::Now();
            self->StoreStartTime();
        }
        // The popup may have gone during the wait, so it is tested again before each display.
        while (self && remaining > 0) {
            self->UpdateTimerDisplay(remaining);
            co_await engine::Wait(1.0f);
            remaining -= 1;
        }
        // When the cycle has run out the inner loop is skipped, and without this wait the outer
        // loop could go round without yielding.
        co_await engine::NextFrame();
    }
}

void StarterPackPopup::OnClickBuy() {
    GameIAP* iap = Purchases();
    if (IsClosing() || _purchasing || !iap || !starterPackData) return;
    // Set before the call, so that an answer arriving during it can clear the flag in OnPurchased
    // and not be overwritten afterwards. Until then further taps are ignored.
    _purchasing = true;
    engine::Ref<StarterPackPopup> self(this);
    iap->PurchaseIAP(
        const_cast<IAPData*>(starterPackData),
        [self](bool success) {
            if (self) self->OnPurchased(success);
        },
        Define::WhereToLog::STARTER_PACK);
}

void StarterPackPopup::OnPurchased(bool success) {
    // Cleared on failure too: the popup stays open then, and the player can try again.
    _purchasing = false;
    if (!success) {
        ShopItemView::ShowNotice(Define::KeyText::PAYMENT_NOT_SUCCESSFUL);
        return;
    }
    // Reached through OnClickBuy, which has already checked that the product is not null.
    Utilities::UpdateRewardToUserData(Utilities::convertIAPRewardToRewardData(starterPackData),
                                      Define::WhereToLog::STARTER_PACK);
    ShopItemView::ShowRewards(*starterPackData);
    CloseSelf();
}

void StarterPackPopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

namespace {

engine::GameObject* BuildStarterPackPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("StarterPackPopup", parent, {900, 1180});
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_STARTER_PACK");
    ViewBuilder::Picture("Icon", panel, "Image/Shop/icon_welcomepack", {0.5f, 1}, {260, 260}, {0, -270});
    engine::Image* timerBack =
        ViewBuilder::Picture("TimerBack", panel, "UI/HUD/timer_frame", {0.5f, 1}, {320, 70}, {0, -440});
    engine::Text* timer = ViewBuilder::Label("Timer", timerBack->transform(), {0.5f, 0.5f}, {300, 60}, {0, 0},
                                             42, ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Picture("Coin", panel, "Image/Shop/goldIcon", {0.5f, 0.5f}, {110, 110}, {-90, 40});
    engine::Text* coins = ViewBuilder::Label("CoinAmount", panel, {0.5f, 0.5f}, {260, 90}, {100, 40}, 64,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false);
    engine::RectTransform* rows = ViewBuilder::Rect("Boosters", panel, {0.5f, 0.5f}, {780, 170}, {0, -130});
    auto* layout = rows->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(engine::TextAlign::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);

    auto buy = ViewBuilder::Button("BuyButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {460, 170},
                                   {0, 150}, "", 60);
    engine::Text* fake = ViewBuilder::Label("FakePrice", panel, {0.5f, 0}, {300, 60}, {0, 275}, 42,
                                            {0.55f, 0.45f, 0.4f, 1}, engine::TextAlign::MiddleCenter, false);
    // A child of the price label, so the strike moves and hides with it.
    ViewBuilder::Picture("Strike", fake->transform(), "", {0.5f, 0.5f}, {200, 6}, {0, 0})
        ->SetColor({0.8f, 0.2f, 0.2f, 1});
    engine::Button* close = ViewBuilder::CloseButton(panel);

    // Inactive while the parts are put together, because Awake reads the close button and OnOpen
    // the other references. It is activated again only after the last one is set.
    scaffold.root->SetActive(false);
    auto* price = buy.rect->gameObject()->AddComponent<ButtonDisccount>();
    price->_btnBuy = engine::Ref<engine::Button>(buy.button);
    price->_price = engine::Ref<engine::Text>(buy.label);
    price->_fakePrice = engine::Ref<engine::Text>(fake);
    auto* view = scaffold.Attach<StarterPackPopup>();
    view->_btnClose = engine::Ref<engine::Button>(close);
    view->_btnBuy = engine::Ref<ButtonDisccount>(price);
    view->_txtCoinAmount = engine::Ref<engine::Text>(coins);
    view->_boosterParent = engine::Ref<engine::Transform>(rows);
    view->_timer = engine::Ref<engine::Text>(timer);
    scaffold.root->SetActive(true);
    return scaffold.root;
}

// Constructed at static initialization; the popup is found by this path, so the name must match
// the one used to open it.
const engine::PrefabRegistrar kStarterPackPopup(std::string("UI/") + Define::UIName::STARTER_PACK_POPUP,
                                                BuildStarterPackPopup);

}  // namespace
