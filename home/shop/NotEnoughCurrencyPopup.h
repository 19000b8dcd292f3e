#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "Popup/NotEnoughCurrencyPopup": the player lacks coins for a booster (the level's booster purchase
// popup opens it over itself); a rewarded ad gives `Define::ADS_COIN_REWARD` coins and closes it.
// An ad that is not watched to its end, or none to show, gives nothing and leaves it open.
class NotEnoughCurrencyPopup : public BasePopup {
public:
    // Set by the template.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Text> txtNotice;
    engine::Ref<engine::Text> txtButton;

    void OnOpen() override;

    void OnAdsButtonClick();
    void OnCloseButtonClick();

private:
    void OnRewardedAdClosed(int32_t opening);

    // Counts the openings, so an ad pays only the opening it was asked from, and only once.
    int32_t _opening = 0;
};
