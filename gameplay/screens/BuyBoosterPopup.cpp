/*
 * Offers one booster kind through a BoosterPurchase, which checks the coins and carries out the
 * purchase, while the popup shows prices and reacts to the result. Init has to run after OnOpen,
 * which drops the purchase; until it succeeds, the buy and ad buttons only click. Coin changes
 * recolour the prices while the popup is enabled. A successful purchase, by coins or by ad, closes
 * the popup.
 */
#include "gameplay/screens/BuyBoosterPopup.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/IBoosterProfile.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/FrameHomeCurrency.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"

namespace {

constexpr engine::Color kPayable{1, 1, 1, 1};
constexpr engine::Color kShort{1, 0, 0, 1};

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast matters: std::toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

void BuyBoosterPopup::OnOpen() {
    BasePopup::OnOpen();
    _purchase.reset();
}

void BuyBoosterPopup::OnEnable() {
    _coinToken = UserData::OnUserCoinChanged.Add([this](int32_t) { UpdateBuyTextColor(); });
}

void BuyBoosterPopup::OnDisable() {
    // The handler captures this, so it must not stay subscribed beyond the enabled time.
    UserData::OnUserCoinChanged.Remove(_coinToken);
    _coinToken = 0;
}

void BuyBoosterPopup::Init(BoosterType type) {
    // Dropped first, so a missing manager, row or profile leaves no purchase rather than the
    // previous kind's.
    _purchase.reset();
    // Makes ads asked for earlier out of date: one requested under offer 4 finds 5 and grants
    // nothing.
    ++_offer;
    BoosterManager* manager = BoosterManager::I();
    const BoosterData* row = manager ? manager->Config().GetBoosterData(type) : nullptr;
    IBoosterProfile* profile = manager ? manager->Profile() : nullptr;
    if (!row || !profile) return;
    _purchase.emplace(*profile, *row);
    const engine::Sprite* sprite = engine::SpriteLoader::Load(row->sprite);
    for (engine::Image* icon : {_imgBoosterX1, _imgBoosterX3, _imgBoosterAds})
        if (icon) icon->SetSprite(sprite);
    // The name is part of the text keys: a kind named "Freeze" gives STRING_NAME_FREEZE and
    // STRING_CONTENT_FREEZE.
    const std::string name = Upper(molvane::EnumName(type).value_or(""));
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    if (_txtTitle) _txtTitle->SetText(localization->GetString("STRING_NAME_" + name));
    if (_txtDescription) _txtDescription->SetText(localization->GetString("STRING_CONTENT_" + name));
    if (_txtPriceX1) _txtPriceX1->SetText(std::to_string(row->price));
    if (_txtPriceX3) _txtPriceX3->SetText(std::to_string(row->priceX3));
    if (_coinCurrencyBar) _coinCurrencyBar->Init(profile->Coin(), nullptr);
    UpdateBuyTextColor();
}

bool BuyBoosterPopup::IsEnoughCurrency(bool isSingleBuy) const {
    // Without a purchase the answer is false, so both prices turn red.
    return _purchase && _purchase->IsEnoughCurrency(isSingleBuy);
}

void BuyBoosterPopup::UpdateBuyTextColor() {
    if (_txtPriceX1) _txtPriceX1->SetColor(IsEnoughCurrency(true) ? kPayable : kShort);
    if (_txtPriceX3) _txtPriceX3->SetColor(IsEnoughCurrency(false) ? kPayable : kShort);
}

void BuyBoosterPopup::OnBuyButtonClick(bool isSingleBuy) {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (!_purchase || _purchase->IsDone()) return;
    if (!_purchase->IsEnoughCurrency(isSingleBuy)) {
        // The purchase is kept, so the player can still buy here after getting more coins.
        if (molvane::UIManager::IsSingletonAlive()) molvane::UIManager::I()->Open(NOT_ENOUGH_CURRENCY_POPUP);
        return;
    }
    // On any other result the popup stays open with its offer.
    if (_purchase->Buy(isSingleBuy) != BoosterPurchase::EResult::Bought) return;
    UpdateBuyTextColor();
    CloseSelf();
}

void BuyBoosterPopup::OnAdsButtonClick() {
    if (IsClosing()) return;
    ScreenSound::Click();
    if (!_purchase || _purchase->IsDone()) return;
    // The ad's answer may come after the popup is destroyed, so the callback holds a Ref and the
    // offer number instead of this.
    engine::Ref<BuyBoosterPopup> self(this);
    ScreenServices::Get().ShowReward(
        [self, offer = _offer] {
            // Only the offer the ad was asked for, once.
            BuyBoosterPopup* popup = self.get();
            if (!popup || popup->_offer != offer || !popup->_purchase || popup->IsClosing()) return;
            if (popup->_purchase->GrantAdReward() == BoosterPurchase::EResult::Bought) popup->CloseSelf();
        },
        ADS_PLACEMENT);
}

void BuyBoosterPopup::OnCloseButtonClick() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf();
}
