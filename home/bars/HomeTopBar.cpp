/*
 * Puts the player's coins, stars and membership on the top bar and turns its taps into popups or a
 * tab change. Build creates the widgets and stores them in the view's refs, Awake connects the two
 * round buttons, and OnEnable subscribes Init to cloud and VIP purchase events until OnDisable
 * clears the hooks. Init is the single place that redraws, and it reads everything afresh from
 * UserData and VipMemberManager, so it can run any number of times.
 */
#include "home/bars/HomeTopBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/HudCurrencyType.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/vip/VipMemberManager.h"

namespace {

// Does nothing when there is no UIManager; the click sound has already been played by the caller.
void OpenView(const char* id) {
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Open(id);
}

}  // namespace

void HomeTopBar::Awake() {
    // The listeners capture a Ref instead of `this` and test it on each tap, so a tap that arrives
    // after the view is gone is ignored.
    engine::Ref<HomeTopBar> self(this);
    if (engine::Button* b = settingButton.get())
        b->onClick().AddListener([self] {
            if (self) self->OnClickSettingButton();
        });
    if (engine::Button* b = accountButton.get())
        b->onClick().AddListener([self] {
            if (self) self->OnClickAccountButton();
        });
}

void HomeTopBar::OnEnable() {
    engine::Ref<HomeTopBar> self(this);
    const auto init = [self] {
        if (self) self->Init();
    };
    _hooks.OnCloud(init);
    // Buying a membership runs the full Init again, which is what makes the crown appear without
    // leaving the screen.
    _hooks.On(VipMemberManager::OnBought, init);
}

void HomeTopBar::OnDisable() {
    _hooks.Clear();
}

// Each widget is looked up on its own, so a missing one does not stop the others from being drawn.
// Without user data both counters show 0. Only the coins get a callback for more; the stars pass
// nullptr, in line with the \"+\" that Build hides.
void HomeTopBar::Init() {
    const UserData* user = UserData::I();
    if (FrameHomeCurrency* stars = starCurrencyFrame.get()) stars->Init(user ? user->Star() : 0, nullptr);
    if (FrameHomeCurrency* coins = coinCurrencyFrame.get())
        coins->Init(user ? user->Coin() : 0, [] { OnClickGetMoreButton(); });
    if (engine::GameObject* vip = vipObject.get()) vip->SetActive(VipMemberManager::IsMember());
}

void HomeTopBar::OnClickSettingButton() {
    ScreenSound::Click();
    OpenView(Define::UIName::SETTING_POPUP);
}

void HomeTopBar::OnClickAccountButton() {
    ScreenSound::Click();
    OpenView(Define::UIName::ACCOUNT_POPUP);
}

// Static because it needs nothing from the view, so the coin frame's callback can call it without
// holding a Ref. With no listener for the tab change, the tap only makes its sound.
void HomeTopBar::OnClickGetMoreButton() {
    ScreenSound::Click();
    if (HomeMenuEvents::OnTabTypeChanged.HasListeners())
        HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Shop);
}

namespace {

engine::Button* RoundButton(const std::string& name, engine::RectTransform* bar, engine::Vector2 anchor,
                            engine::Vector2 position, const std::string& icon) {
    engine::Image* face =
        ViewBuilder::Picture(name, bar, "UI/HUD/booster_slot", anchor, {130, 130}, position);
    // The face has to take the touches for the button to work, while the icon over it is told to
    // let them pass.
    face->SetRaycastTarget(true);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    ViewBuilder::Picture("Icon", face->transform(), icon, {0.5f, 0.5f}, {84, 84})->SetRaycastTarget(false);
    return button;
}

}  // namespace

HomeTopBar* HomeTopBar::Build(engine::RectTransform* bar) {
    // The bar is switched off while it is filled, because Awake reads the button refs only once
    // and they must be set by then. The state found here is put back at the end, so a bar that
    // came in hidden stays hidden.
    const bool wasActive = bar->gameObject()->activeSelf();
    bar->gameObject()->SetActive(false);
    auto* view = bar->gameObject()->AddComponent<HomeTopBar>();
    // From the left, with a clear gap between each: the coins (their icon stands out at the left end
    // of the pill, their "+" at the right), the stars (a shorter pill, without a "+"), the account and
    // the settings buttons.
    view->coinCurrencyFrame = engine::Ref<FrameHomeCurrency>(
        FrameHomeCurrency::Build(bar, HudCurrencyType::Coin, {0, 0.5f}, {215, 0}));
    // The coins' number between their icon and their "+", clear of both.
    if (engine::Text* coins = view->coinCurrencyFrame->currencyText.get()) {
        coins->rectTransform()->SetSizeDelta({164, 90});
        coins->rectTransform()->SetAnchoredPosition({-6, 2});
        coins->SetFontSize(52);
    }
    view->starCurrencyFrame = engine::Ref<FrameHomeCurrency>(
        FrameHomeCurrency::Build(bar, HudCurrencyType::Star, {0.5f, 0.5f}, {65, 0}));
    if (FrameHomeCurrency* stars = view->starCurrencyFrame.get()) {
        // The frame comes with a button for more; it is hidden here because stars have no such
        // action.
        if (engine::Button* more = stars->getMoreButton.get()) more->gameObject()->SetActive(false);
        if (auto* rect = stars->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({290, 104});
    }
    // Both round buttons are 130 wide and their positions, -230 and -85, lie 145 apart, which
    // leaves a gap of 15 between them.
    view->accountButton = engine::Ref<engine::Button>(
        RoundButton("AccountButton", bar, {1, 0.5f}, {-230, 0}, "UI/Icons/account"));
    view->settingButton = engine::Ref<engine::Button>(
        RoundButton("SettingButton", bar, {1, 0.5f}, {-85, 0}, "UI/Icons/settings"));
    // The members' crown sits on the star counter's star, clear of the buttons beside it.
    engine::Image* vip =
        ViewBuilder::Picture("VipBadge", bar, "Image/Vip/vip_crown", {0.5f, 0.5f}, {72, 72}, {-60, 58});
    view->vipObject = engine::Ref<engine::GameObject>(vip->gameObject());
    // Stays hidden until Init finds that the player is a member.
    vip->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(wasActive);
    return view;
}
