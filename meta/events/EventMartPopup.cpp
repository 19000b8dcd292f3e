/*
 * Draws the event mart and runs its purchases. EventMartPopup hands one data row to each shelf,
 * and a shelf turns its row into a price, a sale price or a sold-out sign. A tap goes from
 * OnBuyButtonClicked to the purchases facade, whose answer comes back through
 * OnPurchaseIAPCallback; success grants the bundle and runs the shelf's Init again. The builders
 * at the end create the object tree with placeholder states that hold until Init is called.
 */
#include "meta/events/EventMartPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/EventPopupSupport.h"
#include "services/iap/GameIAP.h"

namespace {

// Appended to a row's id to form the id of its discounted product, so "x" is sold as "x_sale"
// during a sale.
constexpr const char* SALE_SUFFIX = "_sale";

// With no purchases facade alive, nothing counts as bought.
bool Bought(const std::string& id) {
    return GameIAP::IsSingletonAlive() && GameIAP::I()->IsAlreadyPurchased(id);
}

// The price goes into rich text, so it is escaped to keep its characters from being read as
// markup. An unknown product gives an empty price.
std::string PriceOf(const IAPData* product) {
    return product ? engine::RichText::Escape(product->PriceString()) : std::string();
}

}  // namespace

std::string EventMartShelf::SaleOffText(float salePercent) {
    char number[32];
    // %g drops trailing zeros, so 25.0 prints as 25 while 12.5 keeps its fraction.
    std::snprintf(number, sizeof number, "%g", static_cast<double>(salePercent));
    return std::string("-") + number + "%";
}

std::string EventMartShelf::ProductIdToBuy() const {
    return _isSaleOff ? _data.id + SALE_SUFFIX : _data.id;
}

// Can be run again on the same shelf: it sets both groups and both buttons anew each time, which
// is how a shelf changes after a purchase.
void EventMartShelf::Init(const EventMartData& row) {
    _data = row;
    _isSaleOff = row.salePercent > 0;
    // Either product sells the row: a sale bought earlier keeps it sold after the sale ends.
    _isPurchased = Bought(row.id) || Bought(row.id + SALE_SUFFIX);
    // The normal product is looked up even during a sale, because it supplies the icon, the title
    // and the struck-through price.
    _iapData = EventPopupSupport::Product(row.id);
    _saleIapData = _isSaleOff ? EventPopupSupport::Product(row.id + SALE_SUFFIX) : nullptr;
    if (engine::GameObject* ready = _readyGroup.get()) ready->SetActive(!_isPurchased);
    if (engine::GameObject* soldOut = _soldOutGroup.get()) soldOut->SetActive(_isPurchased);
    // For an unknown product the icon and title stay as they were.
    if (engine::Image* icon = _iconImage.get(); icon && _iapData)
        icon->SetSprite(Utilities::LoadSprite(_iapData->sprIcon));
    if (engine::Text* title = _titleText.get(); title && _iapData)
        title->SetText(tessaro::localization::LocalizationManager::Instance()->GetString(_iapData->txtTitle));
    if (engine::Button* sale = _readyButtonSale.get()) sale->gameObject()->SetActive(_isSaleOff);
    if (engine::Button* noSale = _readyButtonNoSale.get()) noSale->gameObject()->SetActive(!_isSaleOff);
    if (_isSaleOff) {
        if (engine::Text* off = _saleOffText.get()) off->SetText(SaleOffText(row.salePercent));
        // Mind the field names: _readyNoSalePriceText is the sale button's main label and takes
        // the sale price, while _readySalePriceText above it takes the normal price, struck
        // through.
        if (engine::Text* price = _readyNoSalePriceText.get()) price->SetText(PriceOf(_saleIapData));
        if (engine::Text* struck = _readySalePriceText.get())
            struck->SetText("<s color=#FF0000>" + PriceOf(_iapData) + "</s>");
    } else if (engine::Text* price = _priceText.get()) {
        price->SetText(PriceOf(_iapData));
    }
    if (engine::Text* sold = _soldOutText.get())
        sold->SetText(tessaro::localization::LocalizationManager::Instance()->GetString("STRING_SOLD"));
}

// The product check also covers the facade: Product returns null when the singleton is not alive,
// so GameIAP::I() can be used below without a test of its own.
void EventMartShelf::OnBuyButtonClicked() {
    // A product the facade does not know would be refused with no answer: the shelf does not ask.
    if (_isPurchased || _buying || !EventPopupSupport::Product(ProductIdToBuy())) return;
    ScreenSound::Click();
    // Set before the request, because an answer given during the call would clear the flag first
    // and a later set would leave the shelf blocked.
    _buying = true;
    // The answer may come after the shelf is gone, so the lambda holds a Ref and tests it instead
    // of capturing this.
    engine::Ref<EventMartShelf> self(this);
    GameIAP::I()->PurchaseIAP(
        ProductIdToBuy(),
        [self](bool success) {
            if (self) self->OnPurchaseIAPCallback(success);
        },
        Define::WhereToLog::CHRISTMAS_EVENT_MART);
}

// The flag is cleared on both outcomes, so a failed payment can be tried again.
void EventMartShelf::OnPurchaseIAPCallback(bool isSuccess) {
    _buying = false;
    if (!isSuccess) {
        EventPopupSupport::ShowPaymentFailed();
        return;
    }
    // The bundle is that of the normal product, also when the sale product was the one bought.
    EventPopupSupport::GrantBundleAndShow(_iapData, Define::WhereToLog::CHRISTMAS_EVENT_MART);
    // Asks the facade again whether the row is bought, which switches the shelf to its sold-out
    // group once the purchase is listed.
    Init(_data);
}

void EventMartPopup::OnOpen() {
    BasePopup::OnOpen();
    // A popup opened again may still have its earlier countdown; stopping it first keeps two loops
    // from running on one text.
    StopCoroutine(_crCountdown);
    _crCountdown = StartCoroutine(EventPopupSupport::Countdown(engine::Ref<molvane::BaseUIView>(this),
                                                               engine::Ref<engine::Text>(_timeText.get())));
}

void EventMartPopup::Init(std::vector<EventMartData> rows) {
    _data = std::move(rows);
    SetShelvesView();
}

// Pairs shelf i with row i up to the shorter list: with 4 shelves and 6 rows, the last two rows
// are not shown, and with 3 rows the fourth shelf is left untouched.
void EventMartPopup::SetShelvesView() {
    const size_t count = std::min(_shelves.size(), _data.size());
    for (size_t i = 0; i < count; ++i)
        if (EventMartShelf* shelf = _shelves[i].get()) shelf->Init(_data[i]);
}

void EventMartPopup::OnCloseButtonClicked() {
    CloseSelf(false);
}

namespace {

constexpr int kShelves = 4;
constexpr engine::Color kRed{0.85f, 0.16f, 0.16f, 1};

EventMartShelf* BuildShelf(engine::RectTransform* panel, int index) {
    // Lays the shelves out two by two: even indexes left, odd right, 0 and 1 on top. Index 3 lands
    // at (200, -270).
    const float x = index % 2 == 0 ? -200.0f : 200.0f;
    const float y = index < 2 ? 190.0f : -270.0f;
    engine::RectTransform* card = ViewBuilder::Panel("EventMartShelf" + std::to_string(index), panel,
                                                     {360, 430}, {x, y}, "UI/Panels/panel_inner");
    auto* shelf = card->gameObject()->AddComponent<EventMartShelf>();
    // The pictures are numbered from 1, so shelf 0 starts with mart_1; Init replaces it when the
    // product is known.
    engine::Image* icon =
        ViewBuilder::Picture("Icon", card, "Image/ChristmasEventMart/mart_" + std::to_string(index + 1),
                             {0.5f, 1}, {190, 170}, {0, -165});
    icon->SetPreserveAspect(true);
    shelf->_titleText = engine::Ref<engine::Text>(ViewBuilder::Label("Title", card, {0.5f, 1}, {330, 60},
                                                                     {0, -32}, 36, ViewBuilder::kInk,
                                                                     engine::TextAlign::MiddleCenter, false));

    engine::RectTransform* ready = ViewBuilder::Rect("ReadyGroup", card, {0.5f, 0}, {360, 180}, {0, 90});
    shelf->_readyGroup = engine::Ref<engine::GameObject>(ready->gameObject());
    auto noSale = ViewBuilder::Button("ReadyButtonNoSale", ready, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                      {300, 110}, {0, 70}, "", 46);
    shelf->_readyButtonNoSale = engine::Ref<engine::Button>(noSale.button);
    shelf->_priceText = engine::Ref<engine::Text>(noSale.label);
    noSale.button->onClick().AddListener([shelf] { shelf->OnBuyButtonClicked(); });
    // Sits at the same place and size as the normal button; Init shows one of the two.
    auto sale = ViewBuilder::Button("ReadyButtonSale", ready, ViewBuilder::ButtonColor::Orange, {0.5f, 0},
                                    {300, 110}, {0, 70}, "", 46);
    shelf->_readyButtonSale = engine::Ref<engine::Button>(sale.button);
    shelf->_readyNoSalePriceText = engine::Ref<engine::Text>(sale.label);
    sale.button->onClick().AddListener([shelf] { shelf->OnBuyButtonClicked(); });
    // A child of the sale button, like the badge below, so hiding the button hides the struck
    // price and the discount as well.
    shelf->_readySalePriceText = engine::Ref<engine::Text>(
        ViewBuilder::Label("SalePrice", sale.rect, {0.5f, 1}, {300, 50}, {0, 30}, 36, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));
    sale.button->gameObject()->SetActive(false);
    engine::Image* badge = ViewBuilder::Picture("SaleOffBadge", sale.rect, "", {1, 1}, {130, 60}, {0, 150});
    badge->SetColor(kRed);
    shelf->_saleOffText = engine::Ref<engine::Text>(
        ViewBuilder::Label("SaleOff", badge->transform(), {0.5f, 0.5f}, {130, 60}, {0, 0}, 36));

    engine::RectTransform* soldOut = ViewBuilder::Rect("SoldOutGroup", card, {0.5f, 0}, {360, 180}, {0, 90});
    shelf->_soldOutGroup = engine::Ref<engine::GameObject>(soldOut->gameObject());
    shelf->_soldOutText = engine::Ref<engine::Text>(
        ViewBuilder::Label("SoldOut", soldOut, {0.5f, 0.5f}, {320, 90}, {0, -20}, 50, ViewBuilder::kGold));
    // Starts hidden at the same spot as the ready group; Init decides which of the two is shown.
    soldOut->gameObject()->SetActive(false);
    return shelf;
}

engine::GameObject* BuildEventMartPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("EventMartPopup", parent, {900, 1300});
    auto* view = scaffold.Attach<EventMartPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_EVENT_MART", 760);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnCloseButtonClicked(); });
    view->_timeText = engine::Ref<engine::Text>(ViewBuilder::Label("Time", panel, {0.5f, 1}, {600, 70},
                                                                   {0, -150}, 48, ViewBuilder::kInk,
                                                                   engine::TextAlign::MiddleCenter, false));
    // The order of creation is the order in which SetShelvesView assigns rows.
    for (int i = 0; i < kShelves; ++i) view->_shelves.emplace_back(BuildShelf(panel, i));
    return scaffold.root;
}

// Constructed during static initialization, which ties the popup's UI path to its builder before
// any code asks for it by name.
const engine::PrefabRegistrar kEventMart(std::string("UI/") + Define::UIName::EVENT_MART_POPUP,
                                         BuildEventMartPopup);

}  // namespace
