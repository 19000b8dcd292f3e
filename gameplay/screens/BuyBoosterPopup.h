#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "gameplay/boosters/BoosterPurchase.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class FrameHomeCurrency;

// "Popup/BuyBoosterPopup": offers a booster kind of which the player has none, one or three for
// coins, or one for a rewarded ad; prices the player cannot pay are red, and they are coloured again
// whenever the coins change while the popup is open. Without enough coins the buy buttons open
// "Popup/NotEnoughCurrencyPopup" (over this popup). The opener calls Init with the kind right after
// opening it.
class BuyBoosterPopup : public BasePopup {
public:
    static constexpr const char* ID = "Popup/BuyBoosterPopup";
    static constexpr const char* NOT_ENOUGH_CURRENCY_POPUP = "Popup/NotEnoughCurrencyPopup";
    static constexpr const char* ADS_PLACEMENT = "buy_booster_free_ads";

    // Set by the template.
    engine::Button* _btnBuyX1 = nullptr;
    engine::Button* _btnBuyX3 = nullptr;
    engine::Button* _btnAds = nullptr;
    engine::Button* _btnClose = nullptr;
    engine::Image* _imgBoosterX1 = nullptr;
    engine::Image* _imgBoosterX3 = nullptr;
    engine::Image* _imgBoosterAds = nullptr;  // the icon of the ad offer
    engine::Text* _txtPriceX1 = nullptr;
    engine::Text* _txtPriceX3 = nullptr;
    engine::Text* _txtTitle = nullptr;
    engine::Text* _txtDescription = nullptr;
    FrameHomeCurrency* _coinCurrencyBar = nullptr;

    void OnOpen() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(BoosterType type);
    bool IsEnoughCurrency(bool isSingleBuy) const;
    // White where the player can pay, red where not.
    void UpdateBuyTextColor();
    void OnBuyButtonClick(bool isSingleBuy);
    void OnAdsButtonClick();
    void OnCloseButtonClick();

    const std::optional<BoosterPurchase>& Purchase() const { return _purchase; }

private:
    std::optional<BoosterPurchase> _purchase;
    int _offer = 0;  // counts the offers Init made, so an ad answers only the one it was asked for
    engine::Event<int32_t>::Token _coinToken = 0;
};
