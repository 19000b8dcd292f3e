/*
 * Builds the shop's cards and reward cells in code, from the panels, labels and buttons that
 * ViewBuilder supplies. A card is made inactive, its view component is added and given references
 * to the widgets, and then it is activated. That order matters: ShopItemView::Awake reads btnBuy
 * to add its listener, so the button must be bound first. Icons and prices start empty and are
 * filled later through the view, while fixed texts are localized here.
 */
#include "home/shop/ShopCardTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"
#include "home/shop/AdItemView.h"
#include "home/shop/GeneralItemView.h"
#include "home/shop/SpecialItemView.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

// Dark amber: reads as gold and keeps its contrast on the cream cards.
constexpr engine::Color kCoinInk{0.58f, 0.33f, 0.0f, 1};

// A card's cream panel, inactive until its fields are set.
RectTransform* Card(const std::string& name, engine::Transform* parent, Vector2 size) {
    RectTransform* rt = ViewBuilder::Panel(name, parent, size);
    rt->gameObject()->SetActive(false);
    auto* element = rt->gameObject()->AddComponent<engine::LayoutElement>();
    // Minimum and preferred height are equal, so a parent layout that runs short of room does not
    // squeeze the card; the width is just a preference.
    element->SetMinHeight(size.y);
    element->SetPreferredHeight(size.y);
    element->SetPreferredWidth(size.x);
    return rt;
}

engine::Text* Title(RectTransform* card, float width) {
    return ViewBuilder::Label("Title", card, {0.5f, 1}, {width, 80}, {0, -56}, 50, ViewBuilder::kInk,
                              engine::TextAlign::MiddleCenter, false);
}

// The green price button; its label is the price.
ViewBuilder::LabeledButton PriceButton(RectTransform* card, Vector2 anchor, Vector2 size, Vector2 position) {
    ViewBuilder::LabeledButton buy = ViewBuilder::Button("BuyButton", card, ViewBuilder::ButtonColor::Green,
                                                         anchor, size, position, "", 42);
    // A price is one line ("US$ 19.99"), never broken after its currency.
    buy.label->SetWrap(false);
    return buy;
}

// A gold coin with an amount beside it.
engine::Text* CoinRow(engine::Transform* parent, Vector2 anchor, Vector2 position, float fontSize) {
    RectTransform* row = ViewBuilder::Rect("Coin", parent, anchor, {360, 90}, position);
    ViewBuilder::Picture("Icon", row, "Image/Shop/goldIcon", {0, 0.5f}, {80, 80}, {50, 0});
    // Returns the amount label, not the row. GeneralCard reaches the row through the label's
    // parent, so the label must stay a direct child of it.
    return ViewBuilder::Label("Amount", row, {0, 0.5f}, {260, 90}, {220, 0}, fontSize, kCoinInk,
                              engine::TextAlign::MiddleLeft);
}

// Shared by the cards with a price: ShopItemView needs the button for its click listener and the
// label for price updates.
void Bind(ShopItemView* view, const ViewBuilder::LabeledButton& buy) {
    view->btnBuy = engine::Ref<engine::Button>(buy.button);
    view->txtPrice = engine::Ref<engine::Text>(buy.label);
}

}  // namespace

SpecialItemView* ShopCardTemplates::RemoveAdsCard(engine::Transform* parent) {
    RectTransform* card = Card("RemoveAdsItem", parent, {kCardWidth, 320});
    auto* view = card->gameObject()->AddComponent<SpecialItemView>();
    engine::Image* bg = ViewBuilder::Picture("FrameBg", card, "", {0.5f, 0.5f}, {kCardWidth - 40, 280});
    view->imgFrameBg = engine::Ref<engine::Image>(bg);
    engine::Image* frameTitle = ViewBuilder::Picture("FrameTitle", card, "", {0.5f, 1}, {600, 90}, {0, -56});
    view->imgFrameTitle = engine::Ref<engine::Image>(frameTitle);
    // Title and FrameTitle share anchor and offset, so the text lies over its strip, 580 wide
    // inside 600.
    engine::Text* title = ViewBuilder::Label("Title", card, {0.5f, 1}, {580, 80}, {0, -56}, 50);
    view->txtTitle = engine::Ref<engine::Text>(title);
    view->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", card, "", {0, 0.5f}, {200, 200}, {160, -30}));
    engine::Text* desc = ViewBuilder::Label("Desc", card, {0.5f, 0.5f}, {380, 140}, {-20, -30}, 38,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    desc->SetWrap(true);
    ViewBuilder::Localize(desc, "STRING_SHOP_REMOVE_ADS_DESC");
    view->txtAmount = engine::Ref<engine::Text>(
        ViewBuilder::Label("Amount", card, {0.5f, 0.5f}, {200, 60}, {-20, -110}, 40, ViewBuilder::kInk));
    Bind(view, PriceButton(card, {1, 0.5f}, {280, 130}, {-180, -30}));
    // Takes the same anchor, size and place as the price button, so it starts hidden; whoever
    // shows it has to hide the price button.
    auto bought = ViewBuilder::Button("BoughtButton", card, ViewBuilder::ButtonColor::Grey, {1, 0.5f},
                                      {280, 130}, {-180, -30}, "STRING_SHOP_OWNED", 44);
    view->btnBought = engine::Ref<engine::Button>(bought.button);
    bought.rect->gameObject()->SetActive(false);
    card->gameObject()->SetActive(true);
    return view;
}

GeneralItemView* ShopCardTemplates::GeneralCard(engine::Transform* parent) {
    RectTransform* card = Card("GeneralItem", parent, {kCardWidth, kGeneralBaseHeight});
    auto* view = card->gameObject()->AddComponent<GeneralItemView>();
    view->rectTransform = engine::Ref<RectTransform>(card);
    view->layoutElement =
        engine::Ref<engine::LayoutElement>(card->gameObject()->GetComponent<engine::LayoutElement>());
    view->txtTitle = engine::Ref<engine::Text>(Title(card, 900));
    view->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", card, "", {0, 0.5f}, {210, 210}, {160, 20}));
    engine::Text* coins = CoinRow(card, {0.5f, 1}, {60, -145}, 56);
    view->txtCoinAmount = engine::Ref<engine::Text>(coins);
    // The parent of the amount label is the whole coin row, so switching goCoin off hides icon and
    // amount together.
    view->goCoin = engine::Ref<engine::GameObject>(coins->transform()->parent()->gameObject());
    // The coin row is centred 145 below the top and is 90 high, so it ends at 145 + 45 = 190,
    // where the grid starts. At 600 wide the grid fits four cells of 150 in a row; a fifth goes to
    // the next.
    RectTransform* grid =
        ViewBuilder::Rect("Boosters", card, {0.5f, 1}, {600, kBoosterCell}, {60, -190}, {0.5f, 1});
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kBoosterCellWidth, kBoosterCell});
    layout->SetChildAlignment(engine::TextAlign::UpperCenter);
    view->boosterContainer = engine::Ref<RectTransform>(grid);
    // Anchored to the bottom corner, so the button keeps its distance from the lower edge when the
    // card's height changes.
    Bind(view, PriceButton(card, {1, 0}, {300, 120}, {-190, 90}));
    card->gameObject()->SetActive(true);
    return view;
}

ShopRewardItem* ShopCardTemplates::RewardItem(engine::Transform* parent) {
    // Uses the same cell constants as the grid in GeneralCard, so icon and amount are laid out for
    // the size the grid gives them.
    RectTransform* rt = ViewBuilder::Rect("Booster", parent, {0, 1}, {kBoosterCellWidth, kBoosterCell});
    auto* item = rt->gameObject()->AddComponent<ShopRewardItem>();
    item->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", rt, "", {0.5f, 0.5f}, {96, 96}, {0, 12}));
    item->txtAmount = engine::Ref<engine::Text>(
        ViewBuilder::Label("Amount", rt, {0.5f, 0}, {140, 50}, {0, 22}, 36, ViewBuilder::kInk));
    return item;
}

FlashSaleItemView* ShopCardTemplates::FlashSaleCard(engine::Transform* parent) {
    RectTransform* card = Card("FlashSaleItem", parent, {kCardWidth, 260});
    auto* view = card->gameObject()->AddComponent<FlashSaleItemView>();
    engine::Text* title = Title(card, 900);
    ViewBuilder::Localize(title, "STRING_FLASH_SALE");
    view->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", card, "", {0, 0.5f}, {170, 170}, {150, -20}));
    view->_coinReward = engine::Ref<engine::Text>(CoinRow(card, {0.5f, 0.5f}, {-60, -30}, 60));
    Bind(view, PriceButton(card, {1, 0.5f}, {280, 120}, {-180, -30}));
    card->gameObject()->SetActive(true);
    return view;
}

CurrencyItemView* ShopCardTemplates::CoinCard(engine::Transform* parent) {
    // Does not use Card: the grid dictates the cell size, so no LayoutElement is needed. The size
    // must match the cell size in ThreeColumnGrid, and the panel has to be switched off by hand
    // before the view is added.
    RectTransform* card = ViewBuilder::Panel("CoinItem", parent, {kCoinCell[0], kCoinCell[1]});
    card->gameObject()->SetActive(false);
    auto* view = card->gameObject()->AddComponent<CurrencyItemView>();
    view->imgIcon =
        engine::Ref<engine::Image>(ViewBuilder::Picture("Icon", card, "", {0.5f, 1}, {170, 170}, {0, -120}));
    view->txtAmount = engine::Ref<engine::Text>(
        ViewBuilder::Label("Amount", card, {0.5f, 0.5f}, {300, 70}, {0, -40}, 52, kCoinInk));
    Bind(view, PriceButton(card, {0.5f, 0}, {250, 110}, {0, 80}));
    card->gameObject()->SetActive(true);
    return view;
}

AdItemView* ShopCardTemplates::AdCard(engine::Transform* parent) {
    RectTransform* card = Card("FreeCoinItem", parent, {kCardWidth, 260});
    auto* view = card->gameObject()->AddComponent<AdItemView>();
    ViewBuilder::Localize(Title(card, 900), "STRING_SHOP_FREE_COINS");
    view->_txtReward = engine::Ref<engine::Text>(CoinRow(card, {0.5f, 0.5f}, {-140, -30}, 60));
    auto watch = ViewBuilder::Button("FreeButton", card, ViewBuilder::ButtonColor::Orange, {1, 0.5f},
                                     {280, 120}, {-180, -30}, "", 46);
    ViewBuilder::Picture("AdIcon", watch.rect, "Grids/Ads/marker", {0, 0.5f}, {80, 64}, {56, 6});
    // Moves the label right to leave room for the ad icon on the left.
    watch.label->rectTransform()->SetAnchoredPosition({40, 6});
    // There is no price here, so Bind is not used; the button's label goes to the view as its
    // ad-view text.
    view->_txtAmountAdView = engine::Ref<engine::Text>(watch.label);
    view->_btnFreeReward = engine::Ref<engine::Button>(watch.button);
    card->gameObject()->SetActive(true);
    return view;
}

engine::RectTransform* ShopCardTemplates::ThreeColumnGrid(engine::Transform* parent) {
    // Three cells of 320 and two gaps of 20 make 3 x 320 + 2 x 20 = 1000, exactly kCardWidth;
    // change one of these and the others must follow.
    RectTransform* rt = ViewBuilder::Rect("CoinGrid", parent, {0.5f, 1}, {kCardWidth, kCoinCell[1]});
    auto* layout = rt->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kCoinCell[0], kCoinCell[1]});
    layout->SetSpacing({kGridSpacing, kGridSpacing});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    layout->SetChildAlignment(engine::TextAlign::UpperCenter);
    // Added without sizes, and the rect is one row high (400). Two rows need 2 x 400 + 20 = 820,
    // so the height has to come from whoever adds the rows.
    rt->gameObject()->AddComponent<engine::LayoutElement>();
    return rt;
}
