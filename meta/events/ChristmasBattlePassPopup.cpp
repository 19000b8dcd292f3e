/*
 * Offers two passes side by side, shows what each contains and runs their purchase. Opening fills
 * the pictures and prices from the product data, sets the buttons from the passes already owned
 * and starts the countdown. A click goes through Buy, which lets one purchase run at a time, and
 * the result comes back through a handler specific to the product into OnPassBought, the shared
 * end of all purchases. The builder stacks the alternative buttons of a column in one place, so
 * refreshUI has to leave exactly one of them visible.
 */
#include "meta/events/ChristmasBattlePassPopup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/EventPopupSupport.h"
#include "services/iap/GameIAP.h"

namespace {

void ShowPicture(engine::Ref<engine::Image>& image, const char* kind, const std::vector<int32_t>& ids) {
    engine::Image* shown = image.get();
    if (!shown) return;
    // Set on every call, so an image hidden for an empty list comes back when a later call has an
    // id.
    shown->gameObject()->SetActive(!ids.empty());
    if (ids.empty()) return;
    // Only the first id is pictured. The path is the folder, the kind and the number: a first skin
    // id of 3 ends in "SKIN_GAME_CHRISTMAS_3".
    shown->SetSprite(Utilities::LoadSprite(std::string(ChristmasBattlePassPopup::PICTURE_FOLDER) + kind +
                                           std::to_string(ids.front())));
}

void Show(engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void ChristmasBattlePassPopup::OnOpen() {
    BasePopup::OnOpen();
    InitData();
    refreshUI();
    // Stops the countdown of an earlier opening, so that two of them never write to the same text.
    // It also stops any other coroutine of this popup, so one that has to survive must be started
    // after this line.
    StopAllCoroutines();
    _countdown = StartCoroutine(EventPopupSupport::Countdown(engine::Ref<molvane::BaseUIView>(this),
                                                             engine::Ref<engine::Text>(txtTime.get())));
}

void ChristmasBattlePassPopup::InitData() {
    const IAPData* xmass = EventPopupSupport::Product(Define::IapID::XMAS_PASS);
    const IAPData* santa = EventPopupSupport::Product(Define::IapID::SANTA_PASS);
    // Stands in for the reward of a product that is not found. Its lists are empty, so ShowPicture
    // hides the images and no null checks are needed below. Being a named constant object, it also
    // lets the two references bind without copying a reward.
    static const IAPReward none;
    const IAPReward& xmassReward = xmass ? xmass->reward : none;
    const IAPReward& santaReward = santa ? santa->reward : none;
    ShowPicture(imgBgXmassPass, "THEME_GAME_CHRISTMAS_", xmassReward.backgrounds);
    ShowPicture(imgShelfXmassPass, "SHELF_GAME_CHRISTMAS_", xmassReward.shelfs);
    ShowPicture(imgBgSantaPass, "THEME_GAME_CHRISTMAS_", santaReward.backgrounds);
    ShowPicture(imgShelfSantaPass, "SHELF_GAME_CHRISTMAS_", santaReward.shelfs);
    ShowPicture(imgSkinSantaPass, "SKIN_GAME_CHRISTMAS_", santaReward.skins);
    if (engine::Text* price = txtPriceXmass.get()) price->SetText(xmass ? xmass->PriceString() : "");
    if (engine::Text* price = txtPriceSanta.get()) price->SetText(santa ? santa->PriceString() : "");
}

// Each column ends with exactly one visible button. With neither pass owned, both buy buttons
// show. With only the Xmas pass, its column says bought and the Santa pass can still be bought.
// With only the Santa pass, the Xmas column shows the "included" button and the Santa column says
// bought. With both, both columns say bought. A new state has to keep the conditions of a column
// mutually exclusive, because its buttons overlap.
void ChristmasBattlePassPopup::refreshUI() {
    const bool xmass = ChristmasEventManager::IsPurchasedXmasPass();
    const bool santa = ChristmasEventManager::IsPurchasedSantaPass();
    Show(btnXmassPass, !xmass && !santa);
    Show(btnBoughtXmassPass, xmass);
    Show(btnOwnedXmassPass, !xmass && santa);
    Show(btnSantaPass, !santa);
    Show(btnBoughtSantaPass, santa);
}

// Starts the purchase and remembers which member function takes its result. The store callback
// carries only a success flag, so the handler is what tells OnPassBought which product to grant;
// productId and result must therefore name the same product.
void ChristmasBattlePassPopup::Buy(const char* productId, const char* placement,
                                   void (ChristmasBattlePassPopup::*result)(bool)) {
    // Ignores a second click while a purchase is running, a click during closing, and a product
    // that cannot be found.
    if (_buying || IsClosing() || !EventPopupSupport::Product(productId)) return;
    // Set before the purchase starts, so that a result delivered during the call itself can clear
    // it again. Set afterwards, the flag would stay true and block further purchases.
    _buying = true;
    engine::Ref<ChristmasBattlePassPopup> self(this);
    GameIAP::I()->PurchaseIAP(
        productId,
        [self, result](bool success) {
            // The result may arrive long after the click, so the Ref is tested before the handler
            // is called on the popup.
            if (self) (self.get()->*result)(success);
        },
        placement);
}

void ChristmasBattlePassPopup::onClickXmassPassButton() {
    ScreenSound::Click();
    Buy(Define::IapID::XMAS_PASS, Define::WhereToLog::CHRISTMAS_XMASS_PASS,
        &ChristmasBattlePassPopup::OnPurchaseActionXmassPass);
}

void ChristmasBattlePassPopup::onClickSantaPassButton() {
    ScreenSound::Click();
    // An owner of the Xmas pass is sent to a separate product, with its own handler so that the
    // bundle granted is the one bought. Both products are logged under the same placement.
    if (ChristmasEventManager::IsPurchasedXmasPass())
        Buy(Define::IapID::SANTA_PASS_TWO, Define::WhereToLog::CHRISTMAS_SANTA_PASS,
            &ChristmasBattlePassPopup::OnPurchaseActionSantaPass2);
    else
        Buy(Define::IapID::SANTA_PASS, Define::WhereToLog::CHRISTMAS_SANTA_PASS,
            &ChristmasBattlePassPopup::OnPurchaseActionSantaPass);
}

void ChristmasBattlePassPopup::onClickCloseButton() {
    // Tested before the sound, so repeated clicks on a closing popup stay silent. The pass buttons
    // play theirs first and leave this test to Buy.
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
}

void ChristmasBattlePassPopup::OnPassBought(bool success, const char* productId, const char* source) {
    // Cleared on failure as well as on success: after a failed payment the popup stays open and
    // the player can try again.
    _buying = false;
    if (!success) {
        EventPopupSupport::ShowPaymentFailed();
        return;
    }
    // The grant comes before refreshUI, so the buttons are set from the ownership as it stands
    // after the purchase.
    EventPopupSupport::GrantBundleAndShow(EventPopupSupport::Product(productId), source);
    refreshUI();
    CloseSelf(false);
}

void ChristmasBattlePassPopup::OnPurchaseActionXmassPass(bool success) {
    OnPassBought(success, Define::IapID::XMAS_PASS, Define::WhereToLog::CHRISTMAS_XMASS_PASS);
}

void ChristmasBattlePassPopup::OnPurchaseActionSantaPass(bool success) {
    OnPassBought(success, Define::IapID::SANTA_PASS, Define::WhereToLog::CHRISTMAS_SANTA_PASS);
}

void ChristmasBattlePassPopup::OnPurchaseActionSantaPass2(bool success) {
    OnPassBought(success, Define::IapID::SANTA_PASS_TWO, Define::WhereToLog::CHRISTMAS_SANTA_PASS);
}

namespace {

// Every button made here gets the same anchor, size and offset, so those of one column lie on top
// of each other and refreshUI chooses between them. The label is handed out only on request; the
// buy buttons need it because InitData writes the price there, and their text key is empty for
// that reason.
engine::Button* StateButton(engine::RectTransform* column, const std::string& name,
                            ViewBuilder::ButtonColor color, const std::string& key,
                            engine::Text** label = nullptr) {
    auto made = ViewBuilder::Button(name, column, color, {0.5f, 0}, {360, 130}, {0, 90}, key, 50);
    if (label) *label = made.label;
    return made.button;
}

// Makes an empty picture frame that ShowPicture fills later. Keeping the aspect lets sprites of
// different proportions fit the given size undistorted.
engine::Image* Card(engine::RectTransform* column, const std::string& name, engine::Vector2 size,
                    engine::Vector2 at) {
    engine::Image* image = ViewBuilder::Picture(name, column, "", {0.5f, 1}, size, at);
    image->SetPreserveAspect(true);
    return image;
}

// Builds the view tree and fills the references used by InitData and refreshUI. The two columns
// are 430 wide and their positions 450 apart, at -225 and 225, which leaves a gap of 20 between
// them; a wider column needs a larger offset.
engine::GameObject* BuildBattlePassPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("ChristmassBattlePassPopup", parent, {980, 1440});
    auto* view = scaffold.Attach<ChristmasBattlePassPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_CHRISTMAS_PASSES", 780);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->btnClose = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->onClickCloseButton(); });
    view->txtTime = engine::Ref<engine::Text>(ViewBuilder::Label("Time", panel, {0.5f, 1}, {600, 60},
                                                                 {0, -140}, 46, ViewBuilder::kInk,
                                                                 engine::TextAlign::MiddleCenter, false));
    ViewBuilder::Localize(ViewBuilder::Label("Info", panel, {0.5f, 1}, {860, 90}, {0, -210}, 38,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_CHRISTMAS_PASSES_INFO");

    using Color = ViewBuilder::ButtonColor;
    // The Xmas pass on the left, the Santa pass on the right.
    engine::RectTransform* xmass =
        ViewBuilder::Panel("XmassPass", panel, {430, 1080}, {-225, -110}, "UI/Panels/panel_inner");
    ViewBuilder::Localize(
        ViewBuilder::Label("Title", xmass, {0.5f, 1}, {400, 70}, {0, -50}, 50, ViewBuilder::kGold),
        "STRING_XMAS_PASS");
    view->imgBgXmassPass = engine::Ref<engine::Image>(Card(xmass, "Background", {240, 420}, {0, -350}));
    view->imgShelfXmassPass = engine::Ref<engine::Image>(Card(xmass, "Shelf", {330, 170}, {0, -700}));
    engine::Text* priceXmass = nullptr;
    engine::Button* buyXmass = StateButton(xmass, "BuyXmassPass", Color::Green, "", &priceXmass);
    view->btnXmassPass = engine::Ref<engine::Button>(buyXmass);
    view->txtPriceXmass = engine::Ref<engine::Text>(priceXmass);
    buyXmass->onClick().AddListener([view] { view->onClickXmassPassButton(); });
    // This button and the next get no click listener here: they only tell the player the state of
    // the pass.
    view->btnBoughtXmassPass =
        engine::Ref<engine::Button>(StateButton(xmass, "BoughtXmassPass", Color::Grey, "STRING_PASS_BOUGHT"));
    view->btnOwnedXmassPass = engine::Ref<engine::Button>(
        StateButton(xmass, "OwnedXmassPass", Color::Blue, "STRING_PASS_INCLUDED"));

    engine::RectTransform* santa =
        ViewBuilder::Panel("SantaPass", panel, {430, 1080}, {225, -110}, "UI/Panels/panel_inner");
    ViewBuilder::Localize(
        ViewBuilder::Label("Title", santa, {0.5f, 1}, {400, 70}, {0, -50}, 50, ViewBuilder::kGold),
        "STRING_SANTA_PASS");
    view->imgBgSantaPass = engine::Ref<engine::Image>(Card(santa, "Background", {240, 420}, {0, -350}));
    view->imgShelfSantaPass = engine::Ref<engine::Image>(Card(santa, "Shelf", {280, 144}, {-60, -700}));
    // The Santa column also holds a skin, so its shelf picture is narrower than the other
    // column's, 280 against 330, and moved 60 to the left to make room.
    view->imgSkinSantaPass = engine::Ref<engine::Image>(Card(santa, "Skin", {120, 120}, {145, -700}));
    engine::Text* priceSanta = nullptr;
    engine::Button* buySanta = StateButton(santa, "BuySantaPass", Color::Orange, "", &priceSanta);
    view->btnSantaPass = engine::Ref<engine::Button>(buySanta);
    view->txtPriceSanta = engine::Ref<engine::Text>(priceSanta);
    buySanta->onClick().AddListener([view] { view->onClickSantaPassButton(); });
    // Two buttons are enough in this column, since refreshUI knows only owned and not owned for
    // the Santa pass.
    view->btnBoughtSantaPass =
        engine::Ref<engine::Button>(StateButton(santa, "BoughtSantaPass", Color::Grey, "STRING_PASS_BOUGHT"));
    return scaffold.root;
}

// Registers the builder during static initialisation, under "UI/" followed by the view name
// constant.
const engine::PrefabRegistrar kBattlePass(std::string("UI/") + Define::UIName::CHRISTMAS_BATTLEPASS_POPUP,
                                          BuildBattlePassPopup);

}  // namespace
