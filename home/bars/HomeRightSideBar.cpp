/*
 * Shows, hides and labels the offer buttons on the right of the home screen from the state of
 * their managers. Build fills the Refs on an inactive object and activates it last; Awake wires
 * the clicks, and OnEnable hooks the change events and runs RefreshBar, which calls the four
 * Update methods. The event mart also has a countdown coroutine that hides its button at the end.
 * OnDisable drops the hooks and the countdown, and the next OnEnable starts both again.
 */
#include "home/bars/HomeRightSideBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/bars/HomeSideButton.h"
#include "meta/events/EventMartManager.h"
#include "meta/events/EventMartPopup.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/vip/VipMemberPopup.h"
#include "services/iap/GameIAP.h"

namespace {

// Asks whether the singleton is alive before fetching it; callers take null as nothing to sell and
// nothing unlocked.
GameIAP* Purchases() {
    return GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
}

// Without a localization singleton the key itself is returned and the arguments are dropped.
std::string Localized(const char* key, std::initializer_list<tessaro::localization::FormatArg> args = {}) {
    const GameLocalization* localization = GameLocalization::I();
    return localization ? localization->GetString(key, args) : std::string(key);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// Attaches a member function of the bar as a click listener. The lambda keeps a Ref and the member
// pointer, and calls through them only while the bar exists.
template <class F>
void OnClick(const engine::Ref<engine::Button>& button, engine::Ref<HomeRightSideBar> self, F handler) {
    if (engine::Button* b = button.get())
        b->onClick().AddListener([self, handler] {
            if (HomeRightSideBar* bar = self.get()) (bar->*handler)();
        });
}

}  // namespace

void HomeRightSideBar::Awake() {
    engine::Ref<HomeRightSideBar> self(this);
    OnClick(_starterPackButton, self, &HomeRightSideBar::OnStarterPackButtonClicked);
    OnClick(_piggyBankButton, self, &HomeRightSideBar::OnPiggyBankButtonClicked);
    OnClick(_eventMartButton, self, &HomeRightSideBar::OnEventMartButtonClicked);
    OnClick(_btnVipMember, self, &HomeRightSideBar::OnVipMemberButtonClicked);
}

void HomeRightSideBar::OnEnable() {
    engine::Ref<HomeRightSideBar> self(this);
    const auto refresh = [self] {
        if (self) self->RefreshBar();
    };
    _hooks.On(GameIAP::OnPurchaseIAP, refresh);
    _hooks.OnCloud(refresh);
    _hooks.On(GameLocalization::OnSystemLanguageChanged, refresh);
    // These two events touch a single button each, so they redo just that one instead of the whole
    // bar.
    _hooks.On(PiggyBankManager::OnPurchasePiggyBank, [self] {
        if (self) self->UpdatePiggyBankButton();
    });
    _hooks.On(UserData::OnUserStageChanged, [self] {
        if (self) self->UpdateEventMartButton();
    });
    // Catches up with whatever changed while the bar was inactive and had no hooks.
    RefreshBar();
}

void HomeRightSideBar::OnDisable() {
    _hooks.Clear();
    // The countdown is not resumed later: RefreshBar in the next OnEnable starts a new one from
    // the time left then.
    StopCoroutine(_crEventMartCountdown);
    _crEventMartCountdown = {};
}

void HomeRightSideBar::RefreshBar() {
    ++refreshes;
    UpdateStarterPackButton();
    UpdatePiggyBankButton();
    UpdateEventMartButton();
    UpdateVipMemberButton();
}

void HomeRightSideBar::UpdateStarterPackButton() {
    // A refresh puts away a notice still on display; a coroutine waiting to hide it then finds it
    // hidden already.
    SetShown(_goStarterPackNoticePanel, false);
    const GameIAP* iap = Purchases();
    // Hidden once bought, and also when no purchase service is alive. A pack that is still locked
    // stays visible, since its click explains the unlock level.
    SetShown(_starterPackButton, iap && !iap->IsAlreadyPurchased(Define::IapID::STARTER_PACK));
    SetText(_starterPackNoticeText,
            Localized("STRING_UNLOCK_AT_LEVEL", {GameIAP::STARTER_PACK_UNLOCK_STAGE}));
}

void HomeRightSideBar::UpdatePiggyBankButton() {
    SetShown(_goPiggyBankNoticePanel, false);
    PiggyBankManager* piggy = PiggyBankManager::I();
    SetShown(_piggyBankButton, piggy && !piggy->IsAlreadyPurchaseDaily());
    SetText(_piggyBankNoticeText,
            Localized("STRING_UNLOCK_AT_LEVEL", {PiggyBankManager::PIGGYBANK_UNLOCK_STAGE}));
    SetShown(_goPiggyBankFull, piggy && piggy->IsPiggyBankFull());
    UpdatePiggyBankCounterText();
}

void HomeRightSideBar::UpdatePiggyBankCounterText() {
    const PiggyBankManager* piggy = PiggyBankManager::I();
    // The text may stay as it was here, because UpdatePiggyBankButton has already hidden the
    // button when there is no manager.
    if (!piggy) return;
    if (piggy->IsPiggyBankFull()) {
        SetText(_piggyBankCounterText, Localized("STRING_FULL"));
        return;
    }
    const PiggyBankData* row = piggy->Config();
    // A progress of 40 with a maximum of 100 reads "40/100"; a missing config row puts 0 in place
    // of the maximum.
    SetText(_piggyBankCounterText,
            std::to_string(piggy->Progress()) + "/" + std::to_string(row ? row->maxAmount : 0));
}

void HomeRightSideBar::UpdateEventMartButton() {
    const EventMartManager* mart = EventMartManager::I();
    // No manager counts as no time left. The button needs all three: a manager, the feature
    // unlocked and time remaining.
    const int64_t left = mart ? mart->GetChristmasEventMartTimeLeft() : 0;
    SetShown(_eventMartButton, mart && mart->IsUnlockFeature() && left > 0);
    // This method runs on every refresh and stage change, so the old countdown is stopped first;
    // otherwise several would write to the same text.
    StopCoroutine(_crEventMartCountdown);
    engine::Ref<HomeRightSideBar> self(this);
    // Started whether or not the button is shown. Both callbacks hold a Ref, so a tick after the
    // bar is destroyed does nothing.
    _crEventMartCountdown = StartCoroutine(Utilities::CRCountdown(
        left,
        [self](int64_t seconds) {
            if (self) self->OnEventMartTimeChanged(seconds);
        },
        [self] {
            if (self) self->OnEventMartTimeEnded();
        }));
}

void HomeRightSideBar::UpdateVipMemberButton() {
    SetShown(_btnVipMember, false);
}

void HomeRightSideBar::OnEventMartTimeChanged(int64_t seconds) {
    SetText(_eventMartCounterText, molvane::TimeUtils::SecondsToTimeString(static_cast<double>(seconds)));
}

void HomeRightSideBar::OnEventMartTimeEnded() {
    // Hides the button as soon as the time runs out, without waiting for the next refresh event.
    SetShown(_eventMartButton, false);
    StopCoroutine(_crEventMartCountdown);
    _crEventMartCountdown = {};
}

void HomeRightSideBar::OnStarterPackButtonClicked() {
    ScreenSound::Click();
    const GameIAP* iap = Purchases();
    if (iap && iap->IsUnlockStarterPack()) {
        if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::STARTER_PACK_POPUP);
        return;
    }
    // A repeated click starts the display time over. Without the stop, the earlier coroutine would
    // hide the panel before the later one had waited its full kNoticeSeconds.
    StopCoroutine(_crShowStarterPackNoticePanel);
    _crShowStarterPackNoticePanel = StartCoroutine(CRShowNoticePanel(_goStarterPackNoticePanel));
}

void HomeRightSideBar::OnPiggyBankButtonClicked() {
    ScreenSound::Click();
    const PiggyBankManager* piggy = PiggyBankManager::I();
    if (piggy && piggy->IsUnlockFeature()) {
        if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(Define::UIName::PIGGYBANK_POPUP);
        return;
    }
    // Has its own handle, apart from the starter pack's, so the two notices can be on display
    // together without cutting each other short.
    StopCoroutine(_crShowPiggyBankNoticePanel);
    _crShowPiggyBankNoticePanel = StartCoroutine(CRShowNoticePanel(_goPiggyBankNoticePanel));
}

void HomeRightSideBar::OnEventMartButtonClicked() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    const EventMartManager* mart = EventMartManager::I();
    auto* popup = ui ? ui->Open<EventMartPopup>(Define::UIName::EVENT_MART_POPUP) : nullptr;
    if (!popup || !mart) return;
    // The data is assigned first, so that SetShelvesView runs with it in place.
    popup->_data = mart->GetChristmasEventMartData();
    popup->SetShelvesView();
}

void HomeRightSideBar::OnVipMemberButtonClicked() {
    ScreenSound::Click();
    VipMemberPopup::Open();
}

// Takes the Ref by value, so the coroutine keeps its own copy across the wait; a reference
// parameter could dangle by the time it resumes. SetShown checks the Ref again afterwards, so a
// panel destroyed meanwhile is skipped.
engine::Routine HomeRightSideBar::CRShowNoticePanel(engine::Ref<engine::GameObject> panel) {
    SetShown(panel, true);
    co_await engine::Wait(kNoticeSeconds);
    SetShown(panel, false);
}

HomeRightSideBar* HomeRightSideBar::Build(engine::Transform* parent) {
    engine::RectTransform* bar =
        ViewBuilder::Rect("HomeRightSideBar", parent, {1, 0.5f}, {220, 900}, {-120, 330});
    // Held inactive while the Refs are empty: OnClick and the setters pass over an empty Ref
    // silently, so wiring too early would leave buttons without listeners and texts unset.
    bar->gameObject()->SetActive(false);
    HomeSideButton starter = HomeSideButton::Build("StarterPackButton", bar, {0.5f, 1}, {0, -95},
                                                   "Image/Shop/icon_welcomepack", "STRING_STARTER_PACK");
    // AddNotice returns the panel and hands back its text through the first argument; both are
    // stored in the view below.
    engine::Text* starterNotice = nullptr;
    engine::GameObject* starterPanel = starter.AddNotice(starterNotice, false);
    HomeSideButton piggy =
        HomeSideButton::Build("PiggyBankButton", bar, {0.5f, 1}, {0, -325}, "Image/Shop/icon_piggybank", "");
    engine::Text* piggyCounter = piggy.AddCounter("PiggyBankCounter");
    engine::Text* piggyFull =
        ViewBuilder::Label("Full", piggy.rect, {0.5f, 1}, {170, 50}, {0, -6}, 34, ViewBuilder::kGold);
    ViewBuilder::Localize(piggyFull, "STRING_FULL");
    // Starts hidden; UpdatePiggyBankButton shows it when the bank is full.
    piggyFull->gameObject()->SetActive(false);
    engine::Text* piggyNotice = nullptr;
    engine::GameObject* piggyPanel = piggy.AddNotice(piggyNotice, false);
    HomeSideButton mart = HomeSideButton::Build("EventMartButton", bar, {0.5f, 1}, {0, -560},
                                                "Image/ChristmasEventMart/mart_1", "");
    engine::Text* martCounter = mart.AddCounter("EventMartCounter");
    HomeSideButton vip =
        HomeSideButton::Build("VipMemberButton", bar, {0.5f, 1}, {0, -790}, "Image/Vip/vip_crown", "");

    auto* view = bar->gameObject()->AddComponent<HomeRightSideBar>();
    view->_starterPackButton = engine::Ref<engine::Button>(starter.button);
    view->_piggyBankButton = engine::Ref<engine::Button>(piggy.button);
    view->_eventMartButton = engine::Ref<engine::Button>(mart.button);
    view->_btnVipMember = engine::Ref<engine::Button>(vip.button);
    view->_piggyBankCounterText = engine::Ref<engine::Text>(piggyCounter);
    view->_eventMartCounterText = engine::Ref<engine::Text>(martCounter);
    view->_piggyBankNoticeText = engine::Ref<engine::Text>(piggyNotice);
    view->_starterPackNoticeText = engine::Ref<engine::Text>(starterNotice);
    // Keeps the label's object instead of its Text, since only its visibility changes later; the
    // wording is bound by Localize above.
    view->_goPiggyBankFull = engine::Ref<engine::GameObject>(piggyFull->gameObject());
    view->_goStarterPackNoticePanel = engine::Ref<engine::GameObject>(starterPanel);
    view->_goPiggyBankNoticePanel = engine::Ref<engine::GameObject>(piggyPanel);
    // Comes after the last Ref is set, so the first RefreshBar reaches all the widgets.
    bar->gameObject()->SetActive(true);
    return view;
}
