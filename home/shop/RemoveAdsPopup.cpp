/*
 * Sells the removal of ads from a popup of its own. The registrar makes the builder known under a
 * UI path; the builder fills the view's references, and Awake hooks the buttons and shows the
 * price. A buy click passes the catalogue record to the purchases facade, whose answer ends in
 * OnPurchased: a notice either way, and closing on success.
 */
#include "home/shop/RemoveAdsPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/ShopItemView.h"
#include "services/iap/GameIAP.h"

namespace {

GameIAP* Purchases() {
    return GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
}

// Without a localization object the key itself is shown, so the notice still has text.
std::string Localized(const char* key) {
    const GameLocalization* localization = GameLocalization::I();
    return localization ? localization->GetString(key) : std::string(key);
}

}  // namespace

void RemoveAdsPopup::Awake() {
    BasePopup::Awake();
    if (engine::Button* b = btnBuy.get()) b->onClick().AddListener([this] { OnClickBuy(); });
    if (engine::Button* b = closeButton.get()) b->onClick().AddListener([this] { OnClickClose(); });
    // When the facade or the record is missing, the price label keeps the empty text given by the
    // builder.
    _removeAdsProduct = Purchases() ? Purchases()->GetIAPProductSO(Define::IapID::REMOVE_ADS) : nullptr;
    if (engine::Text* price = txtPrice.get(); price && _removeAdsProduct)
        price->SetText(_removeAdsProduct->PriceString());
}

void RemoveAdsPopup::OnClickBuy() {
    if (IsClosing() || _purchasing) return;
    // Looked up again at the click, so a record that was missing in Awake can still be bought. A
    // non-null result also means the facade is alive, which the unguarded call below relies on.
    _removeAdsProduct = Purchases() ? Purchases()->GetIAPProductSO(Define::IapID::REMOVE_ADS) : nullptr;
    ScreenSound::Click();
    if (!_removeAdsProduct) return;
    _purchasing = true;
    // The store may answer after the popup is destroyed; the Ref then gives null, where a captured
    // this would dangle.
    engine::Ref<RemoveAdsPopup> self(this);
    Purchases()->PurchaseIAP(
        _removeAdsProduct,
        [self](bool success) {
            if (RemoveAdsPopup* popup = self.get()) popup->OnPurchased(success);
        },
        Define::WhereToLog::IAP_REMOVE_ADS_POPUP);
}

void RemoveAdsPopup::OnPurchased(bool success) {
    _purchasing = false;
    if (!success) {
        ShopItemView::ShowNotice(Localized("STRING_PAYMENT_NOT_SUCCESSFUL"));
        return;
    }
    ShopItemView::ShowNotice(Localized("STRING_REMOVE_ADS_SUCCESSFULLY"));
    CloseSelf();
}

void RemoveAdsPopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}

namespace {

engine::GameObject* BuildRemoveAdsPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("RemoveAdsPopup", parent, {880, 900});
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_REMOVE_ADS");
    ViewBuilder::Picture("Icon", panel, "Image/Shop/icon_removeads", {0.5f, 1}, {240, 240}, {0, -260});
    engine::Text* desc = ViewBuilder::Label("Desc", panel, {0.5f, 0.5f}, {740, 170}, {0, -40}, 46,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    desc->SetWrap(true);
    ViewBuilder::Localize(desc, "STRING_SHOP_REMOVE_ADS_DESC");
    auto buy = ViewBuilder::Button("BuyButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {440, 160},
                                   {0, 170}, "", 60);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    // Kept inactive while the references are set, because Awake reads them to add listeners and
    // write the price.
    scaffold.root->SetActive(false);
    auto* view = scaffold.Attach<RemoveAdsPopup>();
    view->btnBuy = engine::Ref<engine::Button>(buy.button);
    view->txtPrice = engine::Ref<engine::Text>(buy.label);
    view->closeButton = engine::Ref<engine::Button>(close);
    scaffold.root->SetActive(true);
    return scaffold.root;
}

const engine::PrefabRegistrar kRemoveAdsPopup(std::string("UI/") + Define::UIName::REMOVE_ADS_POPUP,
                                              BuildRemoveAdsPopup);

}  // namespace
