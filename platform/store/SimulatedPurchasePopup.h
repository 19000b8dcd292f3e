#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "platform/store/IPurchasePrompt.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace platform {

// The window's payment dialog of the local store ("Popup/SimulatedPurchasePopup"), labelled as a
// simulated purchase: it names the product and its price; Buy pays, Cancel (or the back key)
// declines. Each opening answers once.
class SimulatedPurchasePopup : public molvane::BaseUIView {
public:
    static constexpr const char* ID = "Popup/SimulatedPurchasePopup";

    void Init(const PurchaseQuestion& question, std::function<void(bool)> onAnswer);
    void OnClickBuy() { Answer(true); }
    void OnClickCancel() { Answer(false); }
    void HandleOnKeyBack() override { OnClickCancel(); }

    engine::Text* ProductText() const { return _productText.get(); }
    engine::Button* BuyButton() const { return _buyButton.get(); }
    engine::Button* CancelButton() const { return _cancelButton.get(); }

    // Set by the template.
    void Bind(engine::Text* productText, engine::Button* buy, engine::Button* cancel);

private:
    void Answer(bool pay);

    engine::Ref<engine::Text> _productText;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _cancelButton;
    std::function<void(bool)> _onAnswer;
};

// Asks with SimulatedPurchasePopup through the view manager; with no view manager the answer is no.
class PopupPurchasePrompt : public IPurchasePrompt {
public:
    void Ask(const PurchaseQuestion& question, std::function<void(bool)> onAnswer) override;
};

}  // namespace platform
