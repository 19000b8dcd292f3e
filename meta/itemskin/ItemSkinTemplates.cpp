// The item-skin tab's list and cards, and the chooser popup with its item cells.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/collection/CollectionLayout.h"
#include "meta/itemskin/ChooseItemSkinPopup.h"
#include "meta/itemskin/CollectionItemSkinsTab.h"
#include "meta/itemskin/ItemSkinViewV2.h"
#include "meta/itemskin/SkinSelectView.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

// Sizes both the card built here and the grid cell in CollectionItemSkinsTab::Build, so the two
// stay equal.
constexpr Vector2 kCard{320, 420};
// Shared by the cell, its two backdrops and the chooser's grid.
constexpr Vector2 kChooserCell{180, 180};

// The tab's card factory. The pictures start empty and ItemSkinViewV2 fills them once it has a
// skin id. The returned object must carry that component, because CollectionItemSkinsTab::Init
// looks it up there and skips objects without it.
engine::GameObject* BuildCard(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ItemSkinCard", parent, {0.5f, 1}, kCard);
    ViewBuilder::AddImage(rt, "UI/Panels/panel_inner", {0.99f, 0.95f, 0.86f, 1});
    auto* view = rt->gameObject()->AddComponent<ItemSkinViewV2>();
    view->_imgSkin =
        Ref<engine::Image>(ViewBuilder::Picture("Skin", rt, "", {0.5f, 1}, {220, 220}, {0, -140}));
    // Has the same anchor and offset as the wearer's picture but measures 110 against 92, which
    // leaves a green rim around it. RefreshUI switches the two together.
    engine::Image* used = ViewBuilder::Picture("UsedBg", rt, "", {0, 1}, {110, 110}, {70, -70});
    used->SetColor({0.55f, 0.8f, 0.45f, 1});
    view->_goUsedBg = Ref<engine::GameObject>(used->gameObject());
    view->_imgCurUsingItem =
        Ref<engine::Image>(ViewBuilder::Picture("Wearer", rt, "", {0, 1}, {92, 92}, {70, -70}));

    // The buy and use buttons share one place and size. UpdateButtonGroup shows one of them,
    // depending on whether the skin is unlocked.
    auto buy = ViewBuilder::Button("BuyButton", rt, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {260, 104},
                                   {0, 80}, "", 42);
    ViewBuilder::Picture("Coin", buy.rect, RewardPopupItem::COIN_SPRITE, {0, 0.5f}, {54, 54}, {45, 4});
    // Shifts the price to the right to make room for the coin at the button's left edge. The label
    // starts empty and gets its text in UpdateButtonGroup.
    buy.label->rectTransform()->SetAnchoredPosition({25, 4});
    view->_txtPrice = Ref<engine::Text>(buy.label);
    view->_btnBuy = Ref<engine::Button>(buy.button);
    // The listener holds a bare pointer to the view, which works because button and view belong to
    // the same card.
    buy.button->onClick().AddListener([view] { view->OnBuyButtonClicked(); });
    auto use = ViewBuilder::Button("UseButton", rt, ViewBuilder::ButtonColor::Blue, {0.5f, 0}, {260, 104},
                                   {0, 80}, "STRING_USE", 42);
    view->_btnUse = Ref<engine::Button>(use.button);
    use.button->onClick().AddListener([view] { view->OnUseButtonClicked(); });

    RectTransform* burst = ViewBuilder::Rect("Particles", rt, {0.5f, 0.5f}, {10, 10});
    auto* vfx = burst->gameObject()->AddComponent<BurstVFX>();
    // The burst object is part of the card and _particleBuySkin refers to it, so the end of the
    // effect must leave it in place.
    vfx->endAction = BurstVFX::EndAction::Nothing;
    view->_particleBuySkin = Ref<BurstVFX>(vfx);
    return rt->gameObject();
}

SkinSelectView* BuildChooserCell(engine::Transform* parent, int index) {
    RectTransform* rt = ViewBuilder::Rect("Item" + std::to_string(index), parent, {0.5f, 1}, kChooserCell);
    // An image with zero alpha: it gives the button a target graphic as large as the cell without
    // showing anything itself.
    engine::Image* hit = ViewBuilder::AddImage(rt, "", {1, 1, 1, 0});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    auto* view = rt->gameObject()->AddComponent<SkinSelectView>();
    view->_button = Ref<engine::Button>(button);
    button->onClick().AddListener([view] { view->OnButtonClicked(); });
    // Two backdrops of equal size lie on the same spot, this one tinted green.
    // SkinSelectView::RefreshUI keeps one of them active, so they act as the two looks of a single
    // cell.
    engine::Image* selected =
        ViewBuilder::Picture("Selected", rt, "UI/Panels/panel_inner", {0.5f, 0.5f}, kChooserCell);
    selected->SetColor({0.55f, 0.85f, 0.45f, 1});
    view->_selectedGroup = Ref<engine::GameObject>(selected->gameObject());
    engine::Image* other =
        ViewBuilder::Picture("UnSelected", rt, "UI/Panels/panel_inner", {0.5f, 0.5f}, kChooserCell);
    view->_unSelectedGroup = Ref<engine::GameObject>(other->gameObject());
    // At 140 in a cell of 180 the picture leaves 20 units of backdrop visible on each side.
    view->_image = Ref<engine::Image>(ViewBuilder::Picture("Image", rt, "", {0.5f, 0.5f}, {140, 140}));
    return view;
}

engine::GameObject* BuildChooser(engine::Transform* parent) {
    // The popup component is attached through the scaffold, the content goes under its panel, and
    // the root is what the caller gets back.
    PopupScaffold scaffold = PopupScaffold::Build("ChooseItemSkinPopup", parent, {940, 1300});
    auto* view = scaffold.Attach<ChooseItemSkinPopup>();
    RectTransform* panel = scaffold.panel;
    view->_skinName = Ref<engine::Text>(ViewBuilder::Ribbon(panel, "", 760));
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_closeButton = Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->CloseSelf(false); });
    ViewBuilder::Picture("SkinBack", panel, "UI/Panels/panel_inner", {0.5f, 1}, {260, 260}, {0, -290});
    view->_skinImage =
        Ref<engine::Image>(ViewBuilder::Picture("Skin", panel, "", {0.5f, 1}, {220, 220}, {0, -290}));
    view->_skinDescription =
        Ref<engine::Text>(ViewBuilder::Label("Description", panel, {0.5f, 1}, {820, 110}, {0, -500}, 38,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false));
    RectTransform* cells = ViewBuilder::Rect("Items", panel, {0.5f, 1}, {840, 620}, {0, -890});
    auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kChooserCell);
    grid->SetSpacing({20, 20});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Four columns take 4 * 180 + 3 * 20 = 780 of the 840 units of width. The 12 cells then make
    // three rows, 3 * 180 + 2 * 20 = 580 of the 620 units of height. A change to kCells, the cell
    // size or the spacing has to fit these limits.
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(engine::TextAlign::UpperCenter);
    // The cells are made up front and stay hidden until ChooseItemSkinPopup::RefreshUI needs them.
    // It pairs item i with cell i, so the order of insertion here is the order on screen.
    for (int i = 0; i < ChooseItemSkinPopup::kCells; ++i) {
        SkinSelectView* cell = BuildChooserCell(cells, i);
        cell->gameObject()->SetActive(false);
        view->_skinSelectViews.emplace_back(cell);
    }
    return scaffold.root;
}

// Ties the chooser's path to its builder. The name is the same constant that ItemSkinViewV2 passes
// to UIManager when it opens the popup, so both sides must keep using it.
const engine::PrefabRegistrar kChooser(std::string("UI/") + Define::UIName::CHOOSE_ITEM_SKIN_POPUP,
                                       BuildChooser);

}  // namespace

CollectionItemSkinsTab* CollectionItemSkinsTab::Build(engine::Transform* parent) {
    RectTransform* page = CollectionLayout::Page("ItemSkinTab", parent);
    RectTransform* content = CollectionLayout::ScrollGrid(page, kCard, 3, {20, 24});
    auto* tab = page->gameObject()->AddComponent<CollectionItemSkinsTab>();
    // Init reads the parent and the factory and does its work a single time, so both have to be
    // set before the tab starts.
    tab->_parent = Ref<engine::Transform>(content);
    tab->_pfItemSkinView = BuildCard;
    return tab;
}
