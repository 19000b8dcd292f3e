/*
 * Builds the payment dialog of the local store and carries the player's choice back to whoever
 * asked. A registered builder assembles the panel and passes its text and two buttons to the view
 * through Bind; PopupPurchasePrompt::Ask opens the view and gives it the question and the callback
 * through Init. Both clicks and the back key end in Answer. Init has to come before a click,
 * because Answer does nothing while no callback is stored.
 */
#include "platform/store/SimulatedPurchasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "platform/ui/DialogParts.h"

using namespace engine;
using platform::dialog::Backdrop;
using platform::dialog::Box;
using platform::dialog::Label;
using platform::dialog::MakeButton;

namespace platform {

namespace {

GameObject* BuildSimulatedPurchasePopup(Transform* parent) {
    GameObject* root = Backdrop("SimulatedPurchasePopup", parent);
    auto* rect = root->GetComponent<RectTransform>();

    RectTransform* panel = Box("Panel", rect, {900, 700}, {0, 60});
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.93f, 0.96f, 1.0f));
    RectTransform* band = Box("Band", panel, {900, 120}, {0, 290});
    band->gameObject()->AddComponent<Image>()->SetColor(Color(0.85f, 0.35f, 0.15f));
    Label("Title", band, "SIMULATED PURCHASE", 60, {860, 110}, {0, 0}, Color::White());
    Label("Note", panel, "Local test store: no money is charged", 36, {820, 60}, {0, 180},
          Color(0.45f, 0.4f, 0.5f));
    Text* product = Label("Product", panel, "", 50, {820, 180}, {0, 40});
    Button* cancel = MakeButton("CancelButton", panel, "Cancel", Color(0.55f, 0.55f, 0.6f), {-200, -210});
    Button* buy = MakeButton("BuyButton", panel, "Buy", Color(0.2f, 0.55f, 0.35f), {200, -210});

    auto* popup = root->AddComponent<SimulatedPurchasePopup>();
    popup->SetUILayer(molvane::EUILayer::AlwaysOnTop);
    popup->Bind(product, buy, cancel);
    return root;
}

// The key comes out as "UI/Popup/SimulatedPurchasePopup", while Ask opens the view with the bare
// ID, so the prefix belongs here only.
const PrefabRegistrar kSimulatedPurchasePopup(std::string("UI/") + SimulatedPurchasePopup::ID,
                                              BuildSimulatedPurchasePopup);

}  // namespace

void SimulatedPurchasePopup::Bind(Text* productText, Button* buy, Button* cancel) {
    _productText = Ref<Text>(productText);
    _buyButton = Ref<Button>(buy);
    _cancelButton = Ref<Button>(cancel);
    // The listener captures a Ref and tests it instead of using a bare this pointer, since the
    // button may outlive the view it reports to.
    buy->onClick().AddListener([self = Ref<SimulatedPurchasePopup>(this)] {
        if (self) self->OnClickBuy();
    });
    cancel->onClick().AddListener([self = Ref<SimulatedPurchasePopup>(this)] {
        if (self) self->OnClickCancel();
    });
}

void SimulatedPurchasePopup::Init(const PurchaseQuestion& question, std::function<void(bool)> onAnswer) {
    _onAnswer = std::move(onAnswer);
    if (Text* text = _productText.get()) text->SetText(question.productId + "\n" + question.price);
}

void SimulatedPurchasePopup::Answer(bool pay) {
    // The callback is taken out and the member cleared before the view closes, so a second click
    // or a back key during closing finds nothing and returns. The local copy also lets the answer
    // run after CloseSelf without reading a member.
    auto onAnswer = std::move(_onAnswer);
    _onAnswer = nullptr;
    if (!onAnswer) return;
    CloseSelf();
    onAnswer(pay);
}

void PopupPurchasePrompt::Ask(const PurchaseQuestion& question, std::function<void(bool)> onAnswer) {
    molvane::UIManager* manager = molvane::UIManager::I();
    auto* popup = manager ? manager->Open<SimulatedPurchasePopup>(SimulatedPurchasePopup::ID) : nullptr;
    if (popup == nullptr) {
        // When no view can be opened the caller still gets its answer, a refusal, before Ask
        // returns.
        onAnswer(false);
        return;
    }
    popup->Init(question, std::move(onAnswer));
}

}  // namespace platform
