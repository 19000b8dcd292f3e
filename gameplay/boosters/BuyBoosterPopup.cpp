/*
 * Shows a booster with its prices and turns button presses into a purchase for coins or for a
 * rewarded ad. Init has to follow OnOpen, since OnOpen drops the purchase that Init builds;
 * without one, the buy and ad buttons just click. The purchase object decides whether a press
 * still counts, and the popup closes once it succeeds.
 */
#include "gameplay/boosters/BuyBoosterPopup.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/IBoosterProfile.h"
#include "gameplay/core/Define.h"

namespace {

constexpr engine::Color kPayable{1, 1, 1, 1};
constexpr engine::Color kShort{1, 0, 0, 1};

void PlayClick() {
    if (molvane::SoundManager::IsSingletonAlive())
        molvane::SoundManager::I()->PlaySFX(Define::SoundName::SFX_BUTTON_CLICK);
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
    // plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

void BuyBoosterPopup::Awake() {
    _uiLayer = molvane::EUILayer::Popup;
    if (_btnBuyX1) _btnBuyX1->onClick().AddListener([this] { OnBuyButtonClick(true); });
    if (_btnBuyX3) _btnBuyX3->onClick().AddListener([this] { OnBuyButtonClick(false); });
    if (_btnAds) _btnAds->onClick().AddListener([this] { OnAdsButtonClick(); });
    if (_btnClose) _btnClose->onClick().AddListener([this] { OnCloseButtonClick(); });
}

void BuyBoosterPopup::OnOpen() {
    _purchase.reset();
}

void BuyBoosterPopup::Init(BoosterType type) {
    // Dropped before the checks, so an early return leaves no purchase of the previous kind behind
    // the buttons.
    _purchase.reset();
    BoosterManager* manager = BoosterManager::I();
    const BoosterData* row = manager ? manager->Config().GetBoosterData(type) : nullptr;
    IBoosterProfile* profile = manager ? manager->Profile() : nullptr;
    if (!row || !profile) return;
    // The purchase copies the row but keeps a reference to the profile, which therefore has to
    // outlive it.
    _purchase.emplace(*profile, *row);
    const engine::Sprite* sprite = engine::SpriteLoader::Load(row->sprite);
    if (_imgBoosterX1) _imgBoosterX1->SetSprite(sprite);
    if (_imgBoosterX3) _imgBoosterX3->SetSprite(sprite);
    if (_imgBoosterAds) _imgBoosterAds->SetSprite(sprite);
    // The kind's name in capitals completes the text keys: Freeze gives STRING_NAME_FREEZE and
    // STRING_CONTENT_FREEZE.
    const std::string name = Upper(molvane::EnumName(type).value_or(""));
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    if (_txtTitle) _txtTitle->SetText(localization->GetString("STRING_NAME_" + name));
    if (_txtDescription) _txtDescription->SetText(localization->GetString("STRING_CONTENT_" + name));
    if (_txtPriceX1) _txtPriceX1->SetText(std::to_string(row->price));
    if (_txtPriceX3) _txtPriceX3->SetText(std::to_string(row->priceX3));
    UpdateBuyTextColor();
}

// Without a purchase the answer is false, which would colour both prices as too high.
bool BuyBoosterPopup::IsEnoughCurrency(bool isSingleBuy) const {
    return _purchase && _purchase->IsEnoughCurrency(isSingleBuy);
}

void BuyBoosterPopup::UpdateBuyTextColor() {
    if (_txtPriceX1) _txtPriceX1->SetColor(IsEnoughCurrency(true) ? kPayable : kShort);
    if (_txtPriceX3) _txtPriceX3->SetColor(IsEnoughCurrency(false) ? kPayable : kShort);
    BoosterManager* manager = BoosterManager::I();
    if (_txtCoins && manager && manager->Profile())
        _txtCoins->SetText(std::to_string(manager->Profile()->Coin()));
}

void BuyBoosterPopup::OnBuyButtonClick(bool isSingleBuy) {
    PlayClick();
    if (!_purchase || _purchase->IsDone()) return;
    if (!_purchase->IsEnoughCurrency(isSingleBuy)) {
        // The popup stays open beneath, and the purchase is not used up, so the player can press
        // again once there are enough coins.
        if (molvane::UIManager::IsSingletonAlive()) molvane::UIManager::I()->Open(NOT_ENOUGH_CURRENCY_POPUP);
        return;
    }
    if (_purchase->Buy(isSingleBuy) != BoosterPurchase::EResult::Bought) return;
    // Refreshes the prices and the coin text after the coins were spent, before the popup closes.
    UpdateBuyTextColor();
    Close();
}

void BuyBoosterPopup::OnAdsButtonClick() {
    PlayClick();
    if (!_purchase || _purchase->IsDone() || !ShowReward) return;
    // The reward may arrive after the popup is gone. The callback holds a Ref and checks it, where
    // a captured raw pointer could dangle.
    engine::Ref<BuyBoosterPopup> self(this);
    ShowReward(ADS_PLACEMENT, [self] {
        BuyBoosterPopup* popup = self.get();
        if (!popup || !popup->_purchase) return;
        if (popup->_purchase->GrantAdReward() == BoosterPurchase::EResult::Bought) popup->Close();
    });
}

void BuyBoosterPopup::OnCloseButtonClick() {
    PlayClick();
    Close();
}

// Without a UI manager to close it, the popup hides its own object instead.
void BuyBoosterPopup::Close() {
    if (molvane::UIManager::IsSingletonAlive()) {
        CloseSelf();
    } else {
        gameObject()->SetActive(false);
    }
}
