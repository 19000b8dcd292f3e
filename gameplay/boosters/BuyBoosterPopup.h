#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/boosters/BoosterPurchase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// "Popup/BuyBoosterPopup": offers a booster kind of which the player has none, one or three for
// coins, or one for a rewarded ad; prices the player cannot pay are red. Without enough coins the
// buy buttons open "Popup/NotEnoughCurrencyPopup" (over this popup). The opener calls Init with the
// kind right after opening it.
class BuyBoosterPopup : public molvane::BaseUIView {
public:
    static constexpr const char* ID = "Popup/BuyBoosterPopup";
    static constexpr const char* NOT_ENOUGH_CURRENCY_POPUP = "Popup/NotEnoughCurrencyPopup";
    static constexpr const char* ADS_PLACEMENT = "buy_booster_free_ads";

    // Shows a rewarded ad at a placement and calls back when it was watched (the ad service sets
    // it); unset: no ad can be shown.
    static inline std::function<void(const std::string& placement, std::function<void()> rewarded)>
        ShowReward;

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
    engine::Text* _txtCoins = nullptr;

    void Awake() override;
    void OnOpen() override;
    bool WantsUpdate() const override { return false; }

    void Init(BoosterType type);
    bool IsEnoughCurrency(bool isSingleBuy) const;
    // White where the player can pay, red where not; the coins shown.
    void UpdateBuyTextColor();
    void OnBuyButtonClick(bool isSingleBuy);
    void OnAdsButtonClick();
    void OnCloseButtonClick();

    const std::optional<BoosterPurchase>& Purchase() const { return _purchase; }

private:
    void Close();

    std::optional<BoosterPurchase> _purchase;
};
