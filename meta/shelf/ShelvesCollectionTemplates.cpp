// The shelves list and its cards.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/collection/CollectionLayout.h"
#include "meta/shelf/ShelfCollectionView.h"
#include "meta/shelf/ShelvesCollectionTab.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

// Used for both the card and the grid cell in Build, which keeps the two sizes equal.
constexpr Vector2 kCard{480, 440};

// Builds the object tree of one card and hands its parts to the view. The card is still neutral
// here: pictures and price text are empty, and it learns its skin when the tab calls Init(id).
engine::GameObject* BuildCard(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ShelfCard", parent, {0.5f, 1}, kCard);
    ViewBuilder::AddImage(rt, "UI/Panels/panel_inner", {0.99f, 0.95f, 0.86f, 1});
    auto* view = rt->gameObject()->AddComponent<ShelfCollectionView>();
    view->_txtShelfName =
        Ref<engine::Text>(ViewBuilder::Label("Name", rt, {0.5f, 1}, {440, 70}, {0, -50}, 42,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false));
    view->_imgShelf =
        Ref<engine::Image>(ViewBuilder::Picture("Shelf", rt, "", {0.5f, 1}, {370, 190}, {0, -185}));

    // Buy and use have the same anchor, size and offset, so showing both at once would stack them.
    auto buy = ViewBuilder::Button("BuyButton", rt, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {300, 110},
                                   {0, 80}, "", 44);
    ViewBuilder::Picture("Coin", buy.rect, RewardPopupItem::COIN_SPRITE, {0, 0.5f}, {60, 60}, {55, 4});
    // Moves the price 30 units to the right to leave room for the coin at the left edge.
    buy.label->rectTransform()->SetAnchoredPosition({30, 4});
    view->_txtPrice = Ref<engine::Text>(buy.label);
    view->_btnBuy = Ref<engine::Button>(buy.button);
    // The plain pointer is enough because the button and the view belong to the same card.
    buy.button->onClick().AddListener([view] { view->OnBuyButtonClicked(); });
    auto use = ViewBuilder::Button("UseButton", rt, ViewBuilder::ButtonColor::Blue, {0.5f, 0}, {300, 110},
                                   {0, 80}, "STRING_USE", 44);
    view->_btnUse = Ref<engine::Button>(use.button);
    use.button->onClick().AddListener([view] { view->OnUseButtonClicked(); });

    engine::Image* mark =
        ViewBuilder::Picture("Checkmark", rt, "Image/DailyBonus/tick", {1, 1}, {90, 90}, {-50, -120});
    view->_goCheckmark = Ref<engine::GameObject>(mark->gameObject());

    // The note over a skin that only a reward gives: the picture dimmed, the note's text on it.
    RectTransform* noted = ViewBuilder::Stretch("Noted", rt);
    ViewBuilder::AddImage(noted, "UI/Panels/panel_inner", {0.25f, 0.2f, 0.18f, 0.82f});
    // Same size and offset as _imgShelf, so the dimmed copy lies over the first picture.
    engine::Image* dim = ViewBuilder::Picture("Shelf", noted, "", {0.5f, 1}, {370, 190}, {0, -185});
    // White leaves the picture's colours as they are; only the opacity drops, to 35 percent.
    dim->SetColor({1, 1, 1, 0.35f});
    view->_imgNoted = Ref<engine::Image>(dim);
    view->_txtNoted =
        Ref<engine::Text>(ViewBuilder::Label("Note", noted, {0.5f, 0}, {440, 170}, {0, 110}, 36));
    view->_notedGroup = Ref<engine::GameObject>(noted->gameObject());

    RectTransform* burst = ViewBuilder::Rect("Particles", rt, {0.5f, 0.5f}, {10, 10});
    auto* vfx = burst->gameObject()->AddComponent<BurstVFX>();
    // The card keeps a reference to this effect, so its object has to remain after a burst ends.
    vfx->endAction = BurstVFX::EndAction::Nothing;
    view->_particleUnlockSkin = Ref<BurstVFX>(vfx);
    return rt->gameObject();
}

}  // namespace

// Puts the tab component on the page and the cards under the scrolling content. Should OnEnable
// already run inside AddComponent, _parent is still empty, RefrestUI returns without cards, and a
// later refresh makes them.
ShelvesCollectionTab* ShelvesCollectionTab::Build(engine::Transform* parent) {
    RectTransform* page = CollectionLayout::Page("ShelfSkinTab", parent);
    RectTransform* content = CollectionLayout::ScrollGrid(page, kCard, 2, {30, 30});
    auto* tab = page->gameObject()->AddComponent<ShelvesCollectionTab>();
    tab->_parent = Ref<engine::Transform>(content);
    // The tab knows the card only as a function from parent to object, so the layout can change
    // here without touching the tab.
    tab->_shelfCollectionView = BuildCard;
    return tab;
}
