/*
 * Offers coins for watching a rewarded ad when the player is short of them. The builder makes the
 * widgets and wires both buttons to the view; a click on the ad button asks ScreenServices for an
 * ad and hands over the current opening number. When the ad reports back, that number decides
 * whether the coins are paid and the popup closes.
 */
#include "home/shop/NotEnoughCurrencyPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

void NotEnoughCurrencyPopup::OnOpen() {
    BasePopup::OnOpen();
    // Example: an ad asked from opening 1 carries 1. If the popup is closed and opened again,
    // _opening is 2, so the late answer no longer matches and pays nothing.
    ++_opening;
}

void NotEnoughCurrencyPopup::OnAdsButtonClick() {
    if (IsClosing()) return;
    ScreenSound::Click();
    engine::Ref<NotEnoughCurrencyPopup> self(this);
    // No flag blocks a second tap: two requests carry the same number, and the first to pay starts
    // the close, which stops the second at IsClosing.
    ScreenServices::Get().ShowReward(
        [self, opening = _opening] {
            if (NotEnoughCurrencyPopup* popup = self.get()) popup->OnRewardedAdClosed(opening);
        },
        Define::WhereToLog::NOT_ENOUGH_CURRENCY_ADS);
}

void NotEnoughCurrencyPopup::OnRewardedAdClosed(int32_t opening) {
    // The first ad watched from this opening pays; the popup is closing after it.
    if (opening != _opening || IsClosing()) return;
    if (UserData* user = UserData::I())
        user->AddCoin(Define::ADS_COIN_REWARD, Define::WhereToLog::NOT_ENOUGH_CURRENCY_ADS);
    CloseSelf();
}

void NotEnoughCurrencyPopup::OnCloseButtonClick() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

namespace {

// The template ("UI/Popup/NotEnoughCurrencyPopup"): the dimmed backdrop, the cream panel with its
// title ribbon, a pile of coins over the notice, and the ad button offering the coins, with the close
// button at the panel's corner.
engine::GameObject* BuildNotEnoughCurrencyPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("NotEnoughCurrencyPopup", parent, {880, 900});
    auto* view = scaffold.Attach<NotEnoughCurrencyPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_NOT_ENOUGH_COINS");
    ViewBuilder::Picture("Coins", panel, "Image/Shop/goldIcon", {0.5f, 1}, {220, 220}, {0, -250});
    engine::Text* notice = ViewBuilder::Label("Notice", panel, {0.5f, 0.5f}, {740, 170}, {0, -10}, 46,
                                              ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    notice->SetWrap(true);
    ViewBuilder::Localize(notice, "STRING_NOT_ENOUGH_COINS_DESC");
    view->txtNotice = engine::Ref<engine::Text>(notice);

    auto ads = ViewBuilder::Button("AdsButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {460, 160},
                                   {0, 170}, "", 66);
    ViewBuilder::Picture("AdIcon", ads.rect, "Grids/Ads/marker", {0, 0.5f}, {96, 78}, {70, 8});
    ads.label->rectTransform()->SetAnchoredPosition({40, 6});
    // The label and the payment in OnRewardedAdClosed use the same constant, so the offer matches
    // what is paid.
    ads.label->SetText("+" + std::to_string(Define::ADS_COIN_REWARD));
    view->adsButton = engine::Ref<engine::Button>(ads.button);
    view->txtButton = engine::Ref<engine::Text>(ads.label);
    view->closeButton = engine::Ref<engine::Button>(ViewBuilder::CloseButton(panel));

    // The listeners are added here because the view has no Awake of its own; they hold a bare
    // pointer, since the buttons belong to the same popup.
    ads.button->onClick().AddListener([view] { view->OnAdsButtonClick(); });
    view->closeButton->onClick().AddListener([view] { view->OnCloseButtonClick(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kNotEnoughCurrencyPopup(std::string("UI/") +
                                                          Define::UIName::NOT_ENOUGH_CURRENCY_POPUP,
                                                      BuildNotEnoughCurrencyPopup);

}  // namespace
