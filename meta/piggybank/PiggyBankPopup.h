#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Where the player buys the piggy bank's coins: the bar with its minimum marked, and the buy
// button once the minimum is in.
class PiggyBankPopup : public BasePopup {
public:
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<engine::GameObject> piggyNormal;
    engine::Ref<engine::GameObject> piggyFull;
    engine::Ref<engine::Text> minText;
    engine::Ref<engine::Text> maxText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> claimButton;
    // The buy button's label: the product's price.
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::RectTransform> mindStoneObject;
    engine::Ref<engine::RectTransform> mindStoneLeft;
    engine::Ref<engine::RectTransform> mindStoneRight;

    void OnOpen() override;
    void RefreshUI();
    void OnClickCloseButton();
    void OnClickClaimButton();
    void OnPurchasePiggyBankCallback(bool success);
};
