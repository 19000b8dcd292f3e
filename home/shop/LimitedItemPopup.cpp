/*
 * Builds and runs a popup that offers one bundle through the store. The registrar at the end ties
 * a UI path to the builder, which wires the widgets into the view before the tree becomes active.
 * Awake then hooks the buttons, OnEnable starts the countdown, and Start fills the reward rows and
 * the price from the purchases catalogue. A buy click starts a store purchase; its callback
 * credits the reward, shows it and closes the popup.
 */
#include "home/shop/LimitedItemPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/ShopCardTemplates.h"
#include "home/shop/ShopItemView.h"
#include "home/shop/TimePackManager.h"
#include "services/iap/GameIAP.h"

namespace {

void SetLine(RewardLimitedItem& line, const std::string& icon, int amount) {
    if (engine::Text* text = line.txtAmount.get()) text->SetText(std::to_string(amount));
    if (engine::Image* image = line.imgIcon.get()) image->SetSprite(engine::SpriteLoader::Load(icon));
}

RewardLimitedItem* MakeLine(engine::Transform* parent) {
    engine::RectTransform* rt = ViewBuilder::Rect("Reward", parent, {0.5f, 0.5f}, {170, 210});
    auto* line = rt->gameObject()->AddComponent<RewardLimitedItem>();
    line->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", rt, "", {0.5f, 1}, {130, 130}, {0, -75}));
    line->txtAmount = engine::Ref<engine::Text>(
        ViewBuilder::Label("Amount", rt, {0.5f, 0}, {170, 60}, {0, 30}, 44, ViewBuilder::kInk));
    return line;
}

}  // namespace

void RewardLimitedItem::InitGold(int amount) {
    SetLine(*this, "Image/Shop/goldIcon", amount);
}

// The sprite path is built from the booster's enum name, so renaming an enum value also means
// renaming its picture. A value without a name leaves the path ending in "Shop_".
void RewardLimitedItem::InitBooster(BoosterType type, int amount) {
    SetLine(*this,
            std::string(Define::FolderPath::IMAGE_SHOP) + "Shop_" +
                std::string(molvane::EnumName(type).value_or("")),
            amount);
}

// Adding two days and then cutting the time gives a countdown of more than 24 and at most 48
// hours. From 10 May 15:30, AddDays(2) gives 12 May 15:30 and Date() gives 12 May 00:00, which is
// 32.5 hours away.
engine::DateTime LimitedItemPopup::TargetTime(engine::DateTime now) {
    return now.AddDays(2).Date();
}

void LimitedItemPopup::Awake() {
    BasePopup::Awake();
    if (engine::Button* b = buyButton.get()) b->onClick().AddListener([this] { OnClickBuy(); });
    if (engine::Button* b = closeButton.get()) b->onClick().AddListener([this] { OnClickClose(); });
}

void LimitedItemPopup::Start() {
    GameIAP* iap = GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
    // The cast yields null for a catalogue record that is not an IAPData; the popup then stays
    // without rows or price, and OnClickBuy starts no purchase.
    IAPData_ = iap ? dynamic_cast<const IAPData*>(iap->GetIAPProductSO(PRODUCT_ID)) : nullptr;
    engine::RectTransform* container = rewardContainer.get();
    if (!IAPData_ || !container) return;
    if (IAPData_->reward.coin > 0) MakeLine(container)->InitGold(IAPData_->reward.coin);
    for (const auto& [kind, amount] : IAPData_->reward.boosters)
        MakeLine(container)->InitBooster(kind, amount);
    if (engine::Text* price = txtPrice.get()) price->SetText(IAPData_->PriceString());
}

void LimitedItemPopup::OnEnable() {
    BasePopup::OnEnable();
    // Stopping the earlier handle first keeps a re-enabled popup from running two timers on the
    // same label.
    StopCoroutine(_crTimer);
    _crTimer = StartCoroutine(Timer(engine::Ref<LimitedItemPopup>(this)));
}

engine::Routine LimitedItemPopup::Timer(engine::Ref<LimitedItemPopup> self) {
    // Fixed once per run: recomputing it inside the loop would push the end a day further at each
    // midnight.
    const engine::DateTime target = TargetTime(molvane::TimeUtils::GetCurrentTime());
    // The Ref is tested again after each one-second wait, since the popup may be gone by then.
    // Hiding the label also ends the loop, and the next OnEnable starts a new one.
    while (self && self->_timeText && self->_timeText->gameObject()->activeInHierarchy()) {
        const double left = (target - molvane::TimeUtils::GetCurrentTime()).TotalSeconds();
        // Past the target the difference is negative; the label then holds at zero.
        self->_timeText->SetText(molvane::TimeUtils::SecondsToTimeString(left > 0 ? left : 0));
        co_await engine::Wait(1);
    }
}

void LimitedItemPopup::OnClickBuy() {
    if (IsClosing() || _purchasing) return;
    ScreenSound::Click();
    GameIAP* iap = GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
    Velmora::Libs::IAPProductSO* product = iap && IAPData_ ? iap->GetIAPProductSO(IAPData_->id) : nullptr;
    if (!product) return;
    // Set before the store is called, so a callback that runs at once can clear it; set
    // afterwards, it would stay true and block later clicks.
    _purchasing = true;
    engine::Ref<LimitedItemPopup> self(this);
    iap->PurchaseIAP(
        product,
        [self](bool success) {
            if (LimitedItemPopup* popup = self.get()) popup->OnPurchased(success);
        },
        WhereToLog);
}

void LimitedItemPopup::OnPurchased(bool success) {
    _purchasing = false;
    if (!success) {
        ShopItemView::ShowNotice(Define::KeyText::PAYMENT_NOT_SUCCESSFUL);
        return;
    }
    // The reward is credited before ShowRewards, which just displays it.
    Utilities::UpdateRewardToUserData(Utilities::convertIAPRewardToRewardData(IAPData_), WhereToLog);
    ShopItemView::ShowRewards(*IAPData_);
    if (TimePackManager* packs = TimePackManager::IsSingletonAlive() ? TimePackManager::I() : nullptr)
        packs->BuyPack(NamePack::WelcomePack);
    if (_onCallBack) _onCallBack();
    CloseSelf();
}

void LimitedItemPopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

namespace {

engine::GameObject* BuildLimitedItemPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("LimitedItemPopup", parent, {920, 980});
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_LIMITED_OFFER");
    engine::RectTransform* timer =
        ViewBuilder::Panel("Timer", panel, {420, 100}, {0, 290}, "UI/Panels/panel_inner");
    engine::Text* time = ViewBuilder::Label("Time", timer, {0.5f, 0.5f}, {400, 90}, {0, 0}, 50,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::RectTransform* rewards = ViewBuilder::Rect("Rewards", panel, {0.5f, 0.5f}, {840, 230}, {0, 40});
    auto* row = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(engine::TextAlign::MiddleCenter);
    // Rows keep their own 170 x 210 size. With spacing 10, four take 4 x 170 + 3 x 10 = 710 of the
    // 840 available; five would need 890.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto buy = ViewBuilder::Button("BuyButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {440, 160},
                                   {0, 150}, "", 60);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    // Awake and OnEnable read the references set below, so the root stays inactive until they are
    // filled; otherwise the buttons would get no listeners and the timer would end at once.
    scaffold.root->SetActive(false);
    auto* view = scaffold.Attach<LimitedItemPopup>();
    view->_timeText = engine::Ref<engine::Text>(time);
    view->rewardContainer = engine::Ref<engine::RectTransform>(rewards);
    view->buyButton = engine::Ref<engine::Button>(buy.button);
    view->txtPrice = engine::Ref<engine::Text>(buy.label);
    view->closeButton = engine::Ref<engine::Button>(close);
    scaffold.root->SetActive(true);
    return scaffold.root;
}

const engine::PrefabRegistrar kLimitedItemPopup(std::string("UI/") + Define::UIName::LIMITED_PACK_POPUP,
                                                BuildLimitedItemPopup);

}  // namespace
