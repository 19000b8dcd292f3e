/*
 * Runs the common part of a shop card: it shows a record's icon and price, follows price and
 * language changes, and carries a purchase through to its reward. InitData stores the record and
 * subscribes to its catalogue entry; the buy button sends that entry to the purchases facade, and
 * OnPurchased credits the result and tells the player. ShowRewards and ShowNotice also serve
 * popups that are not cards.
 */
#include "home/shop/ShopItemView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "services/ads/GameAds.h"
#include "services/iap/GameIAP.h"

namespace {

// Null entries are skipped, and with duplicate ids the first one wins. A non-null result means the
// facade is alive, so OnClickBuy can call GameIAP::I() without a check.
Velmora::Libs::IAPProductSO* CatalogueRecord(const std::string& id) {
    GameIAP* iap = GameIAP::IsSingletonAlive() ? GameIAP::I() : nullptr;
    if (!iap) return nullptr;
    for (Velmora::Libs::IAPProductSO* product : iap->GetIAPProductSOs())
        if (product && product->id == id) return product;
    return nullptr;
}

}  // namespace

void ShopItemView::Awake() {
    if (engine::Button* b = btnBuy.get()) b->onClick().AddListener([this] { OnClickBuy(); });
}

void ShopItemView::OnEnable() {
    _languageToken = GameLocalization::OnSystemLanguageChanged.Add(
        [this](engine::SystemLanguage language) { OnLanguageChanged(language); });
    // The direct call after subscribing catches up with a language changed while the card was
    // disabled.
    if (const GameLocalization* localization = GameLocalization::I())
        OnLanguageChanged(localization->CurrentLanguage());
}

void ShopItemView::OnDisable() {
    GameLocalization::OnSystemLanguageChanged.Remove(_languageToken);
    _languageToken = 0;
}

void ShopItemView::OnDestroy() {
    // The price handler captures this, and disabling does not remove it, so it has to go before
    // the card does.
    UnwatchPrice();
}

void ShopItemView::InitData(const IAPData& data, std::function<void()> action) {
    if (engine::Text* price = txtPrice.get()) {
        price->SetText("");
        price->SetText(data.PriceString());
    }
    if (engine::Image* icon = imgIcon.get()) icon->SetSprite(engine::SpriteLoader::Load(data.sprIcon));
    // The id must be set before WatchPrice, which looks up the record by it. Just the address of
    // data is kept, so the record must outlive the card.
    id = data.id;
    iAPData = &data;
    actionInitShop = std::move(action);
    WatchPrice();
}

void ShopItemView::WatchPrice() {
    UnwatchPrice();
    // The store's prices arrive after its start-up: the card shows them as they come.
    _watched = CatalogueRecord(id);
    if (!_watched) return;
    _priceToken = _watched->OnPriceStringChanged.Add([this](const std::string& text) {
        if (engine::Text* price = txtPrice.get()) price->SetText(text);
    });
}

void ShopItemView::UnwatchPrice() {
    // The record is touched only if the catalogue still returns the same pointer; with the facade
    // already gone the lookup gives null and nothing is dereferenced.
    if (_watched && CatalogueRecord(id) == _watched) _watched->OnPriceStringChanged.Remove(_priceToken);
    _watched = nullptr;
    _priceToken = 0;
}

void ShopItemView::OnClickBuy() {
    ScreenSound::Click();
    if (_purchasing) return;
    Velmora::Libs::IAPProductSO* product = CatalogueRecord(id);
    if (!product) return;
    _purchasing = true;
    engine::Ref<ShopItemView> self(this);
    GameIAP::I()->PurchaseIAP(
        product,
        [self](bool success) {
            if (ShopItemView* card = self.get()) card->OnPurchased(success);
        },
        WhereToLog);
}

// At the end actionInitShop is copied to a local before the call, so the function survives if it
// destroys this card.
void ShopItemView::OnPurchased(bool success) {
    _purchasing = false;
    if (!success) {
        ShowNotice(Define::KeyText::PAYMENT_NOT_SUCCESSFUL);
        return;
    }
    if (id == Define::IapID::REMOVE_ADS) {
        ShowNotice(Define::KeyText::REMOVE_ADS_SUCCESSFULLY);
        if (GameAds* ads = GameAds::IsSingletonAlive() ? GameAds::I() : nullptr) ads->SetIsRemovedAds(true);
    } else if (iAPData) {
        Utilities::UpdateRewardToUserData(Utilities::convertIAPRewardToRewardData(iAPData), WhereToLog);
        ShowRewards(*iAPData);
    }
    // The action may rebuild the shop and with it this card: it runs last.
    if (std::function<void()> action = actionInitShop) action();
}

// Display only: callers credit the reward beforehand, so it does not depend on the popup opening.
void ShopItemView::ShowRewards(const IAPData& data) {
    molvane::UIManager* ui = molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
    RewardPopup* popup = ui ? ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr;
    if (!popup) return;
    std::vector<RewardPopupItem> items;
    for (const RewardData& reward : Utilities::convertIAPRewardToRewardData(&data))
        items.push_back(GameScreenServices::FromRewardData(reward));
    popup->Init(items, nullptr, false);
}

void ShopItemView::ShowNotice(const std::string& text) {
    molvane::UIManager* ui = molvane::UIManager::IsSingletonAlive() ? molvane::UIManager::I() : nullptr;
    if (NoticePopup* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr)
        notice->Init(NoticePopupModel(text, true, {}));
}

void ShopItemView::ApplyTitle(engine::Text* title) const {
    // iAPData is null until InitData runs, and the templates activate a card before that.
    if (!title || !iAPData) return;
    const GameLocalization* localization = GameLocalization::I();
    title->SetText(localization ? localization->GetString(iAPData->txtTitle) : iAPData->txtTitle);
}
