#pragma once

#include "engine/core/Object.h"
#include "gameplay/ports/IAPProductSO.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "Popup/RemoveAdsPopup": sells "removeads" outside the shop. A purchase turns the ads off (the
// purchases facade does), tells the player and closes; a failure tells the player and stays.
class RemoveAdsPopup : public BasePopup {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnBuy;
    Velmora::Libs::IAPProductSO* _removeAdsProduct = nullptr;

    void Awake() override;
    void OnClickBuy();
    void OnClickClose();

private:
    void OnPurchased(bool success);
    bool _purchasing = false;
};
