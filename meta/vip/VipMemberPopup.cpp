/*
 * Shows the membership offer and carries a purchase through to its reward. The product is looked
 * up in Awake and, if still missing, again on each opening. Subscribing hands it to the shop,
 * whose answer arrives in OnPurchaseResult; a success opens a notice whose confirm claims the
 * daily bundle and shows it. The builder at the end creates the popup in code and registers it by
 * name.
 */
#include "meta/vip/VipMemberPopup.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/vip/VipMemberManager.h"
#include "services/iap/GameIAP.h"

namespace {

std::string Localized(std::string_view key,
                      std::initializer_list<tessaro::localization::FormatArg> args = {}) {
    return tessaro::localization::LocalizationManager::Instance()->GetString(key, args);
}

}  // namespace

VipMemberPopup* VipMemberPopup::Open() {
    molvane::UIManager* ui = molvane::UIManager::I();
    return ui ? ui->Open<VipMemberPopup>(Define::UIName::VIP_MEMBER_POPUP) : nullptr;
}

void VipMemberPopup::Awake() {
    BasePopup::Awake();
    // The product stays null when the shop is not alive yet; OnOpen then tries again.
    if (GameIAP::IsSingletonAlive())
        _vipMemberProductSO = GameIAP::I()->GetIAPProductSO(Define::IapID::VIP_MEMBER);
}

void VipMemberPopup::OnOpen() {
    BasePopup::OnOpen();
    // Each opening starts with no purchase under way, so a flag left from an earlier one cannot
    // block the subscribe button.
    _purchasing = false;
    if (!_vipMemberProductSO && GameIAP::IsSingletonAlive())
        _vipMemberProductSO = GameIAP::I()->GetIAPProductSO(Define::IapID::VIP_MEMBER);
    // Without a product the text is still set, with an empty string in place of the price.
    if (engine::Text* price = _txtPrice.get())
        price->SetText(Localized("STRING_VIP_MEMBER_PRICE",
                                 {_vipMemberProductSO ? _vipMemberProductSO->PriceString() : std::string()}));
}

void VipMemberPopup::OnClickPolicy() {
    ScreenSound::Click();
    engine::Application::OpenURL(PRIVACY_POLICY_URL);
}

void VipMemberPopup::OnClickSubscribe() {
    // Further taps are dropped, without a click sound, until the shop has answered.
    if (IsClosing() || _purchasing) return;
    ScreenSound::Click();
    // This check must come before the flag is set: only OnPurchaseResult and OnOpen clear it, so
    // leaving afterwards would keep the button dead.
    if (!_vipMemberProductSO || !GameIAP::IsSingletonAlive()) return;
    _purchasing = true;
    // The answer may come later, so the callback keeps a Ref and tests it before the call instead
    // of capturing a bare pointer to the popup.
    engine::Ref<VipMemberPopup> self(this);
    GameIAP::I()->PurchaseIAP(
        _vipMemberProductSO,
        [self](bool success) {
            if (self) self->OnPurchaseResult(success);
        },
        Define::WhereToLog::VIP_MEMBER);
}

void VipMemberPopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
}

// Static because it runs from the notice's confirm, after the offer has asked to close. The
// rewards are already granted by then, so a missing view manager or reward popup loses only the
// display.
void VipMemberPopup::ShowGranted(const std::vector<RewardData>& rewards) {
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* popup = ui ? ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr;
    if (!popup) return;
    std::vector<RewardPopupItem> shown;
    shown.reserve(rewards.size());
    for (const RewardData& reward : rewards) shown.push_back(GameScreenServices::FromRewardData(reward));
    popup->Init(shown, nullptr, false);
}

// Takes the shop's answer for both outcomes. A failure leaves the offer open, with the flag
// cleared, so the player can try again; a success closes it.
void VipMemberPopup::OnPurchaseResult(bool success) {
    _purchasing = false;
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr;
    if (!success) {
        if (notice) notice->Init(NoticePopupModel(Localized("STRING_PAYMENT_NOT_SUCCESSFUL"), true, {}));
        return;
    }
    if (notice)
        notice->Init(NoticePopupModel(Localized("STRING_PAYMENT_SUCCESSFUL"), true, [] {
            // The manager checks membership and date itself, so confirming on a day that was
            // already claimed grants nothing and does not open the reward popup.
            VipMemberManager::I()->TryClaimDailyVipMemberReward(&VipMemberPopup::ShowGranted);
        }));
    // Listeners run without waiting for the notice's confirm, so the daily bundle may still be
    // unclaimed at this point.
    VipMemberManager::OnBought.Invoke();
    CloseSelf(false);
}

namespace {

// Fills the view's refs while it builds the tree, so they are set before the popup is used. The
// listeners hold the view as a bare pointer, which relies on the buttons and the view belonging to
// the same scaffold.
engine::GameObject* BuildVipMemberPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("VipMemberPopup", parent, {920, 1240});
    auto* view = scaffold.Attach<VipMemberPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_VIP_MEMBER", 760);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_btnClose = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickClose(); });

    ViewBuilder::Picture("Crown", panel, "Image/Vip/vip_crown", {0.5f, 1}, {360, 300}, {0, -330});
    ViewBuilder::Localize(ViewBuilder::Label("Info", panel, {0.5f, 0.5f}, {780, 140}, {0, 40}, 46,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_VIP_MEMBER_INFO");
    view->_txtPrice = engine::Ref<engine::Text>(ViewBuilder::Label("Price", panel, {0.5f, 0.5f}, {840, 90},
                                                                   {0, -110}, 40, ViewBuilder::kInk,
                                                                   engine::TextAlign::MiddleCenter, false));
    auto subscribe = ViewBuilder::Button("SubscribeButton", panel, ViewBuilder::ButtonColor::Orange,
                                         {0.5f, 0}, {520, 160}, {0, 230}, "STRING_SUBSCRIBE", 54);
    view->_btnSubscribe = engine::Ref<engine::Button>(subscribe.button);
    subscribe.button->onClick().AddListener([view] { view->OnClickSubscribe(); });
    auto policy = ViewBuilder::Button("PolicyButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                      {420, 100}, {0, 90}, "STRING_PRIVACY_POLICY", 38);
    view->_btnPolicy = engine::Ref<engine::Button>(policy.button);
    policy.button->onClick().AddListener([view] { view->OnClickPolicy(); });
    return scaffold.root;
}

// The constructor of this constant registers the builder during static initialization; nothing
// else in the file calls it. The name must match the one that Open passes to the view manager.
const engine::PrefabRegistrar kVipMember(std::string("UI/") + Define::UIName::VIP_MEMBER_POPUP,
                                         BuildVipMemberPopup);

}  // namespace
