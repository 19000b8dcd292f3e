/*
 * Shows the piggy bank's state and sells its content. The builder at the end lays out the widgets
 * and stores references to them in the view; OnOpen then fills them from PiggyBankManager through
 * RefreshUI. A click on the buy button hands the purchase to the manager, which calls back before
 * it empties the bank, so the popup can still read the bought amount for the reward display. The
 * coins themselves are paid by the manager, not here.
 */
#include "meta/piggybank/PiggyBankPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/HomePorts.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "services/iap/GameIAP.h"

void PiggyBankPopup::OnOpen() {
    BasePopup::OnOpen();
    RefreshUI();
}

// Tolerates a missing manager, table row or widget: amounts fall back to 0, the buy button is
// hidden and the normal piggy is shown. The values are a snapshot, so a later change of the bank
// needs another call.
void PiggyBankPopup::RefreshUI() {
    PiggyBankManager* bank = PiggyBankManager::I();
    const PiggyBankData* row = bank ? bank->Config() : nullptr;
    const int progress = bank ? bank->Progress() : 0;
    const int minAmount = row ? row->minAmount : 0;
    const int maxAmount = row ? row->maxAmount : 0;
    if (engine::Text* text = minText.get()) text->SetText(std::to_string(minAmount));
    if (engine::Text* text = maxText.get()) text->SetText(std::to_string(maxAmount));
    if (engine::Text* text = progressText.get())
        text->SetText(std::to_string(progress) + "/" + std::to_string(maxAmount));
    // The maximum is 0 without a row, so the division is guarded. With 500 coins of 2000 the bar
    // fills to 0.25.
    if (engine::Image* bar = fillBarImage.get())
        bar->SetFillAmount(maxAmount > 0 ? static_cast<float>(progress) / static_cast<float>(maxAmount)
                                         : 0.0f);
    engine::RectTransform* left = mindStoneLeft.get();
    engine::RectTransform* right = mindStoneRight.get();
    if (engine::RectTransform* stone = mindStoneObject.get(); stone && left && right) {
        // The marker's place is the minimum's share of the maximum, measured between the two bar
        // ends. A minimum of 500 and a maximum of 2000 give t = 0.25, a quarter of the way from
        // left to right. The clamp keeps the marker on the bar whatever the row holds.
        const float t =
            maxAmount > 0
                ? std::clamp(static_cast<float>(minAmount) / static_cast<float>(maxAmount), 0.0f, 1.0f)
                : 0.0f;
        stone->SetPosition(left->position() + (right->position() - left->position()) * t);
    }
    // Without the store service or the product the label keeps the text it had.
    if (engine::Text* price = priceText.get(); price && GameIAP::IsSingletonAlive())
        if (const GameIAP::IAPProductSO* product = GameIAP::I()->GetIAPProductSO(Define::IapID::PIGGYBANK))
            price->SetText(product->PriceString());
    // The two piggy looks are switched from one flag, so exactly one of them is active after a
    // refresh.
    const bool full = bank && bank->IsPiggyBankFull();
    if (engine::Button* claim = claimButton.get())
        claim->gameObject()->SetActive(bank && bank->IsClaimable());
    if (engine::GameObject* normal = piggyNormal.get()) normal->SetActive(!full);
    if (engine::GameObject* fullLook = piggyFull.get()) fullLook->SetActive(full);
}

void PiggyBankPopup::OnClickCloseButton() {
    ScreenSound::Click();
    CloseSelf(false);
}

void PiggyBankPopup::OnClickClaimButton() {
    ScreenSound::Click();
    PiggyBankManager* bank = PiggyBankManager::I();
    if (!bank) return;
    // The store may answer after this popup is gone, so the callback holds a Ref and tests it
    // instead of using a bare pointer.
    engine::Ref<PiggyBankPopup> self(this);
    bank->PurchasePiggyBank([self](bool success) {
        if (self) self->OnPurchasePiggyBankCallback(success);
    });
}

// Runs inside the manager's purchase callback, after the coins are paid and before the count is
// reset. Moving the call behind EmptyAfterPurchase would make the reward show 0 coins. A failed
// purchase leaves this popup open and unchanged.
void PiggyBankPopup::OnPurchasePiggyBankCallback(bool success) {
    if (!success) return;
    PiggyBankManager* bank = PiggyBankManager::I();
    const RewardPopupItem coins = RewardPopupItem::OfCoins(bank ? bank->Progress() : 0);
    molvane::UIManager* manager = molvane::UIManager::I();
    RewardPopup* popup = manager ? manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr;
    HomeMenuEvents::OnTabTypeChanged.Invoke(HomeTabType::Home);
    // The item was built above from the amount read at the start, so the tab change in between
    // cannot alter what is shown.
    if (popup) popup->Init(coins, nullptr, false);
    CloseSelf(false);
}

namespace {

engine::GameObject* BuildPiggyBankPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("PiggyBankPopup", parent, {900, 1180});
    auto* view = scaffold.Attach<PiggyBankPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_PIGGY_BANK", 760);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickCloseButton(); });

    engine::Text* info = ViewBuilder::Label("Info", panel, {0.5f, 1}, {760, 150}, {0, -200}, 44,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(info, "STRING_PIGGY_BANK_INFO");

    engine::Image* normal = ViewBuilder::Picture("PiggyNormal", panel, "Image/Shop/icon_piggybank",
                                                 {0.5f, 0.5f}, {380, 330}, {0, 90});
    view->piggyNormal = engine::Ref<engine::GameObject>(normal->gameObject());
    // Both looks use the same picture; the full one is larger, tinted and carries a label. The
    // label is a child of the picture, so RefreshUI shows and hides them together.
    engine::Image* full = ViewBuilder::Picture("PiggyFull", panel, "Image/Shop/icon_piggybank", {0.5f, 0.5f},
                                               {420, 360}, {0, 90});
    full->SetColor({1, 0.85f, 0.45f, 1});
    ViewBuilder::Localize(
        ViewBuilder::Label("Full", full->transform(), {0.5f, 0}, {300, 70}, {0, 40}, 50, ViewBuilder::kGold),
        "STRING_FULL");
    view->piggyFull = engine::Ref<engine::GameObject>(full->gameObject());

    // The bar, its ends and the marker of the smallest amount that sells.
    ViewBuilder::Picture("BarBack", panel, "UI/HUD/bar_back", {0.5f, 0.5f}, {700, 64}, {0, -170});
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", panel, "UI/HUD/bar_fill", {0.5f, 0.5f}, {684, 48}, {0, -170});
    // RefreshUI drives this picture through its fill amount, so it is set to fill horizontally
    // rather than be resized.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    view->fillBarImage = engine::Ref<engine::Image>(fill);
    view->progressText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Progress", panel, {0.5f, 0.5f}, {400, 60}, {0, -100}, 48, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    // The ends sit at -342 and 342, half of the fill picture's width of 684. This makes the
    // marker's scale match the bar: at a count equal to the minimum, the fill's edge reaches the
    // marker. Change the width and both ends together.
    view->mindStoneLeft = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("BarLeft", panel, {0.5f, 0.5f}, {4, 4}, {-342, -170}));
    view->mindStoneRight = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("BarRight", panel, {0.5f, 0.5f}, {4, 4}, {342, -170}));
    engine::Image* stone = ViewBuilder::Picture("MinMarker", panel, "", {0.5f, 0.5f}, {10, 90}, {0, -170});
    stone->SetColor({0.85f, 0.2f, 0.2f, 1});
    view->mindStoneObject = engine::Ref<engine::RectTransform>(stone->rectTransform());
    // A child of the marker, so the number travels with it when RefreshUI moves the marker.
    view->minText = engine::Ref<engine::Text>(ViewBuilder::Label("Min", stone->transform(), {0.5f, 0},
                                                                 {160, 60}, {0, -40}, 40, ViewBuilder::kInk,
                                                                 engine::TextAlign::MiddleCenter, false));
    view->maxText = engine::Ref<engine::Text>(ViewBuilder::Label("Max", panel, {0.5f, 0.5f}, {160, 60},
                                                                 {342, -240}, 40, ViewBuilder::kInk,
                                                                 engine::TextAlign::MiddleCenter, false));

    auto buy = ViewBuilder::Button("ClaimButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                   {460, 160}, {0, 130}, "", 58);
    // The button's own label doubles as the price text that RefreshUI writes.
    view->priceText = engine::Ref<engine::Text>(buy.label);
    view->claimButton = engine::Ref<engine::Button>(buy.button);
    buy.button->onClick().AddListener([view] { view->OnClickClaimButton(); });
    return scaffold.root;
}

// Ties the builder to the popup's resource name when the program starts; nothing else refers to
// this constant.
const engine::PrefabRegistrar kPiggyBank(std::string("UI/") + Define::UIName::PIGGYBANK_POPUP,
                                         BuildPiggyBankPopup);

}  // namespace
