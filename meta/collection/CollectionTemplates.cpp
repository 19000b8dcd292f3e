// The templates of the collection screen: the tab row and the five pages, the item-match cells on
// their shelf rows, the set cells with their items, and the detail popup of one item.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/collection/CollectionDetailPopup.h"
#include "meta/collection/CollectionItemMatchItemView.h"
#include "meta/collection/CollectionItemMatchTab.h"
#include "meta/collection/CollectionItemSetCellView.h"
#include "meta/collection/CollectionItemSetsTab.h"
#include "meta/collection/CollectionLayout.h"
#include "meta/collection/CollectionTab.h"
#include "meta/collection/CollectionTabButton.h"
#include "meta/collection/ItemMatchView.h"
#include "meta/itemskin/CollectionItemSkinsTab.h"
#include "meta/shelf/ShelvesCollectionTab.h"
#include "meta/theme/ThemeCollectionTab.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using Color = ViewBuilder::ButtonColor;

// Shared by the shelf rows and the item cells, which are laid out by two separate grids: the
// heights must stay equal or the cells drift off their shelves further down the list.
constexpr float kRowHeight = 360;
constexpr Vector2 kMatchCell{320, kRowHeight};
// The width also sizes the shelf rows of the item-match page, where three 320-wide cells take 960
// of the 1000.
constexpr Vector2 kSetCell{1000, 380};
constexpr engine::Color kCream{0.99f, 0.95f, 0.86f, 1};
constexpr engine::Color kShade{0.35f, 0.24f, 0.16f, 0.25f};

// One sub-tab button: a blue face while chosen, a grey one otherwise, with its label and badge.
constexpr engine::Color kTabInk{0.16f, 0.17f, 0.22f, 1};

// Builds the button at offset `x` from the middle of the row and fills the fields that
// CollectionTabButton works on. The tap action is not set here: it arrives later through
// CollectionTabButton::Init.
CollectionTabButton* TabButton(engine::Transform* row, ECollectionType type, const std::string& key, float x,
                               std::vector<ERedDotType> dots) {
    // A type without an enum name gives an object called just "Tab".
    RectTransform* rt = ViewBuilder::Rect("Tab" + std::string(molvane::EnumName(type).value_or("")), row,
                                          {0.5f, 0.5f}, {196, 120}, {x, 0});
    // Fully transparent, but it covers the whole 196x120 rect and serves as the button's target
    // graphic, so the button does not depend on which of the two faces is active.
    engine::Image* hit = ViewBuilder::AddImage(rt, "", {1, 1, 1, 0});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    auto* tab = rt->gameObject()->AddComponent<CollectionTabButton>();
    tab->_type = type;
    tab->_button = Ref<engine::Button>(button);
    // Both faces are built once and later only switched on and off. The unchosen one is 12 smaller
    // each way, so its label box is 148 wide against 160 for the chosen one.
    for (bool chosen : {true, false}) {
        const Vector2 size = chosen ? Vector2{196, 120} : Vector2{184, 108};
        engine::Image* face = ViewBuilder::Picture(
            chosen ? "Selected" : "Deselected", rt,
            chosen ? "UI/Buttons/button_blue" : "UI/Buttons/button_grey", {0.5f, 0.5f}, size);
        // One line clear of the rounded ends: a long name ("Giao diện") is drawn smaller. White reads on
        // the chosen blue; the others' grey takes dark ink.
        engine::Text* label = ViewBuilder::Label(
            "Label", face->transform(), {0.5f, 0.5f}, {size.x - 36, 84}, {0, 4}, chosen ? 36.0f : 32.0f,
            chosen ? engine::Color::White() : kTabInk, engine::TextAlign::MiddleCenter, chosen);
        label->SetWrap(false);
        ViewBuilder::Localize(label, key);
        (chosen ? tab->_selectedGroup : tab->_deselectedGroup) = Ref<engine::GameObject>(face->gameObject());
    }
    // Every button starts with its grey face; the blue one appears when UpdateButton is called
    // with this button's type.
    tab->_selectedGroup->SetActive(false);
    // An empty list means a tab without a badge, as for the item-match and shelf-skin tabs.
    if (!dots.empty()) CollectionLayout::RedDot(rt, std::move(dots));
    return tab;
}

// One shelf background of the item-match page. It carries no items: those are built by
// BuildMatchCell under another parent and only line up with it by size.
engine::GameObject* BuildMatchRow(engine::Transform* parent) {
    RectTransform* row = ViewBuilder::Rect("ShelfRow", parent, {0.5f, 1}, {kSetCell.x, kRowHeight});
    ViewBuilder::AddImage(row, "UI/Panels/panel_inner", kCream);
    // 30 narrower than the row, so the shelf stops short of the panel's edges.
    ViewBuilder::Picture("Shelf", row, "Shelves/shelf_1_mid", {0.5f, 0}, {kSetCell.x - 30, 70}, {0, 40});
    return row->gameObject();
}

// One item of the item-match page: picture, reward and claim button. Both pictures start without a
// sprite, and the view is given references to all the parts it has to fill.
engine::GameObject* BuildMatchCell(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ItemMatchCell", parent, {0.5f, 1}, kMatchCell);
    auto* view = rt->gameObject()->AddComponent<CollectionItemMatchItemView>();
    engine::Image* hidden = ViewBuilder::Picture("Hidden", rt, "", {0.5f, 1}, {160, 160}, {0, -100});
    view->_hiddenImage = Ref<engine::Image>(hidden);
    // Same size and position as the hidden picture, so the item does not move when one takes the
    // other's place.
    engine::Image* main = ViewBuilder::Picture("Main", rt, "", {0.5f, 1}, {160, 160}, {0, -100});
    view->_mainImage = Ref<engine::Image>(main);
    RectTransform* reward = ViewBuilder::Rect("Reward", rt, {0.5f, 0}, {220, 56}, {0, 150});
    view->_rewardIcon = Ref<engine::Image>(
        ViewBuilder::Picture("Icon", reward, RewardPopupItem::COIN_SPRITE, {0, 0.5f}, {52, 52}, {50, 0}));
    view->_rewardText =
        Ref<engine::Text>(ViewBuilder::Label("Amount", reward, {0.5f, 0.5f}, {130, 56}, {40, 0}, 40,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false));
    auto claim = ViewBuilder::Button("ClaimButton", rt, Color::Green, {0.5f, 0}, {210, 84}, {0, 78},
                                     "STRING_CLAIM", 36);
    view->_claimButton = Ref<engine::Button>(claim.button);
    // The listener keeps a plain pointer to the view. The button is a child of the view's own
    // object, so the two belong to the same cell and should not be separated.
    claim.button->onClick().AddListener([view] { view->TapClaim(); });
    return rt->gameObject();
}

// One item of a set cell, with two full-size groups on top of each other.
// ItemMatchView::RefreshView shows exactly one of them, so each group has its own copy of the item
// picture.
engine::GameObject* BuildSetItem(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ItemMatchView", parent, {0.5f, 0.5f}, {150, 190});
    engine::Image* hit = ViewBuilder::AddImage(rt, "UI/Panels/panel_inner", {1, 1, 1, 1});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    // The fields can be filled after the component is added, because ItemMatchView::OnEnable does
    // nothing until SetDataView has run.
    auto* view = rt->gameObject()->AddComponent<ItemMatchView>();
    view->button = Ref<engine::Button>(button);
    button->onClick().AddListener([view] { view->OnClickItem(); });
    RectTransform* unlock = ViewBuilder::Stretch("Unlock", rt);
    view->unlockGroup = Ref<engine::GameObject>(unlock->gameObject());
    view->itemImage1 = Ref<engine::Image>(ViewBuilder::Picture("Item", unlock, "", {0.5f, 0.5f}, {130, 130}));
    // A child of the unlocked group, so the mark can't be seen on a locked item whatever its own
    // state.
    engine::Image* mark =
        ViewBuilder::Picture("New", unlock, "UI/HUD/count_badge", {1, 1}, {34, 34}, {-18, -18});
    view->newImage = Ref<engine::GameObject>(mark->gameObject());
    RectTransform* lock = ViewBuilder::Stretch("Lock", rt);
    view->lockGroup = Ref<engine::GameObject>(lock->gameObject());
    engine::Image* dark = ViewBuilder::Picture("Item", lock, "", {0.5f, 0.5f}, {130, 130});
    // Black at 0.55 alpha leaves only the item's outline to see, with the question mark over it.
    dark->SetColor({0, 0, 0, 0.55f});
    view->itemImage2 = Ref<engine::Image>(dark);
    ViewBuilder::Label("Question", lock, {0.5f, 0.5f}, {120, 120}, {0, 0}, 80, {1, 1, 1, 0.9f})->SetText("?");
    return rt->gameObject();
}

// One set: its name, a row of items and its chest. The item row starts empty; the cell gets the
// row as `parent` and BuildSetItem as the function that makes an item for it.
engine::GameObject* BuildSetCell(engine::Transform* parent) {
    RectTransform* rt = ViewBuilder::Rect("ItemSetCell", parent, {0.5f, 1}, kSetCell);
    ViewBuilder::AddImage(rt, "UI/Panels/panel_inner", kCream);
    auto* cell = rt->gameObject()->AddComponent<CollectionItemSetCellView>();
    cell->nameText =
        Ref<engine::Text>(ViewBuilder::Label("Name", rt, {0, 1}, {740, 80}, {400, -60}, 46, ViewBuilder::kInk,
                                             engine::TextAlign::MiddleLeft, false));
    // Wide enough for five items: 5 x 150 plus 4 gaps of 8 is 782 of the 790. A sixth would run
    // past the strip.
    RectTransform* items = ViewBuilder::Rect("Items", rt, {0, 0}, {790, 200}, {420, 140});
    ViewBuilder::AddImage(items, "", kShade);
    auto* row = items->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(8);
    row->SetChildAlignment(engine::TextAlign::MiddleLeft);
    // With control and forced expansion off in both directions, the items keep the 150x190 that
    // BuildSetItem gives them, and a short set stays packed to the left.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    cell->parent = Ref<engine::Transform>(items);
    // Stored as a function, not called here, so no item exists until the cell asks for one.
    cell->itemView = BuildSetItem;
    // The holder fixes the chest's place at the right edge of the cell; the chest itself is built
    // at 160 inside the 170 square.
    RectTransform* chestHolder = ViewBuilder::Rect("Chest", rt, {1, 0.5f}, {170, 170}, {-100, -20});
    cell->chestButton = Ref<ChestButton>(ChestButton::Build(chestHolder, 160));
    return rt->gameObject();
}

// Lays two grids over the same scrolled content: one column of shelf rows, and three columns of
// item cells. The view gets both parents and both builder functions, and the rows and cells are
// made later through them.
void BuildItemMatchPage(engine::Transform* screen, CollectionTab* tab) {
    RectTransform* page = CollectionLayout::Page("ItemMatchTab", screen);
    // The row spacing must stay zero, since the cell grid below sets no spacing of its own: a gap
    // here would add up row by row and shift the cells against the shelves.
    RectTransform* content = CollectionLayout::ScrollGrid(page, {kSetCell.x, kRowHeight}, 1, {0, 0});
    RectTransform* cells = ViewBuilder::Stretch("Cells", content);
    // The content lays out its children as shelf rows. Without this flag the cell holder would be
    // taken for one of them, get a single row's size and push the real rows down.
    cells->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(kMatchCell);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three cells share one shelf row, so seven items need three rows, the last with one cell.
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(engine::TextAlign::UpperCenter);
    auto* view = page->gameObject()->AddComponent<CollectionItemMatchTab>();
    view->_backgrouddParrent = Ref<engine::Transform>(content);
    view->_backgroundItem = BuildMatchRow;
    view->_contentParrent = Ref<engine::Transform>(cells);
    view->_itemView = BuildMatchCell;
    tab->_itemMatchTab = Ref<engine::GameObject>(page->gameObject());
}

// A plain one-column list of set cells, 24 apart. It needs no second grid, as each set cell brings
// its own background.
void BuildItemSetPage(engine::Transform* screen, CollectionTab* tab) {
    RectTransform* page = CollectionLayout::Page("ItemSetTab", screen);
    RectTransform* content = CollectionLayout::ScrollGrid(page, kSetCell, 1, {0, 24});
    auto* view = page->gameObject()->AddComponent<CollectionItemSetsTab>();
    view->_parent = Ref<engine::Transform>(content);
    view->_cellView = BuildSetCell;
    // The tab keeps the page's object, not its view, as it does for the other four pages.
    tab->_itemSetTab = Ref<engine::GameObject>(page->gameObject());
}

// Lets Build store the result of a page builder directly: a builder that returns null leaves an
// empty reference instead of being dereferenced.
engine::GameObject* HostPage(engine::Component* page) {
    return page ? page->gameObject() : nullptr;
}

}  // namespace

// Assembles the screen in a fixed order: an inactive holder, the tab component with its fields,
// and only then activation. The returned tab has therefore already been woken.
CollectionTab* CollectionTab::Build(engine::Transform* parent) {
    RectTransform* holder = ViewBuilder::Root("CollectionTab", parent);
    // Must come before the component is added. On an active holder the tab could wake at once,
    // with no buttons or pages to work on.
    holder->gameObject()->SetActive(false);
    RectTransform* screen = ViewBuilder::Stretch("Collection", holder);
    ViewBuilder::AddImage(screen, "", {0.96f, 0.87f, 0.7f, 1});
    ViewBuilder::Localize(ViewBuilder::Label("Title", screen, {0.5f, 1}, {900, 110}, {0, -110}, 76,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_COLLECTION");
    // The component sits on the holder while `collectionTab` is the child screen, so hiding the
    // screen does not disable the component that has to show it again.
    auto* tab = holder->gameObject()->AddComponent<CollectionTab>();
    tab->collectionTab = Ref<engine::GameObject>(screen->gameObject());

    RectTransform* row = ViewBuilder::Rect("TabButtons", screen, {0.5f, 1}, {1040, 130}, {0, -240});
    struct TabSpec {
        ECollectionType type;
        const char* key;
        std::vector<ERedDotType> dots;
    };
    // The order here is the order on screen from left to right and also the order of _tabButtons.
    // A new sub-tab needs an entry here, a page below and new positions.
    const TabSpec specs[] = {
        {ECollectionType::Theme, "STRING_COLLECTION_TAB_THEME", {ERedDotType::CollectionThemeTabButton}},
        {ECollectionType::ItemMatch, "STRING_COLLECTION_TAB_ITEMS", {}},
        {ECollectionType::ItemSet, "STRING_COLLECTION_TAB_SETS", {ERedDotType::CollectionItemSetTabButton}},
        {ECollectionType::ItemSkin,
         "STRING_COLLECTION_TAB_SKINS",
         {ERedDotType::CollectionItemSkinTabButton}},
        {ECollectionType::ShelfSkin, "STRING_COLLECTION_TAB_SHELVES", {}},
    };
    // Five buttons 208 apart, centred on the row: -416, -208, 0, 208, 416. At 196 wide they leave
    // gaps of 12 and reach 514 to each side, inside the 520 of the 1040-wide row.
    float x = -416;
    for (const TabSpec& spec : specs) {
        // The badge list is copied because the table is const; TabButton then moves its own copy
        // on.
        tab->_tabButtons.emplace_back(TabButton(row, spec.type, spec.key, x, spec.dots));
        x += 208;
    }

    // The theme, item-skin and shelf-skin pages come from their own builders, the other two from
    // the functions above, which set their field on the tab themselves.
    tab->_themeTab = Ref<engine::GameObject>(HostPage(ThemeCollectionTab::Build(screen)));
    BuildItemMatchPage(screen, tab);
    BuildItemSetPage(screen, tab);
    tab->_itemSkinTab = Ref<engine::GameObject>(HostPage(CollectionItemSkinsTab::Build(screen)));
    tab->_shelfSkinTab = Ref<engine::GameObject>(HostPage(ShelvesCollectionTab::Build(screen)));
    // Woken with every field in place: the buttons get their action, and the first enable
    // chooses the theme page.
    holder->gameObject()->SetActive(true);
    return tab;
}

namespace {

// Builds the popup with its texts and pictures empty and its three bottom groups hidden. What an
// item shows is filled in after opening, through CollectionDetailPopup::Init.
engine::GameObject* BuildDetailPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("CollectionDetailPopup", parent, {900, 1300});
    auto* view = scaffold.Attach<CollectionDetailPopup>();
    RectTransform* panel = scaffold.panel;
    view->itemNameText = Ref<engine::Text>(ViewBuilder::Ribbon(panel, "", 760));
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->closeButton = Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickCloseButton(); });

    ViewBuilder::Picture("ItemBack", panel, "UI/Panels/panel_inner", {0.5f, 1}, {420, 420}, {0, -400});
    view->itemImage =
        Ref<engine::Image>(ViewBuilder::Picture("Item", panel, "", {0.5f, 1}, {340, 340}, {0, -400}));
    view->itemDescriptionText =
        Ref<engine::Text>(ViewBuilder::Label("Description", panel, {0.5f, 1}, {780, 130}, {0, -700}, 38,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false));
    ViewBuilder::Picture("BarBack", panel, "UI/HUD/bar_back", {0.5f, 1}, {700, 64}, {0, -820});
    // 16 smaller than the bar's back in both directions, which leaves an even border of 8 around
    // it.
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", panel, "UI/HUD/bar_fill", {0.5f, 1}, {684, 48}, {0, -820});
    // As a filled image the bar is cut off by its fill amount from one side, so showing progress
    // needs no change of size and does not squeeze the sprite.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    view->fillBarImage = Ref<engine::Image>(fill);
    view->progressText =
        Ref<engine::Text>(ViewBuilder::Label("Progress", panel, {0.5f, 1}, {400, 60}, {0, -820}, 42));
    view->locationText =
        Ref<engine::Text>(ViewBuilder::Label("Location", panel, {0.5f, 1}, {780, 110}, {0, -925}, 36,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false));

    // The three bottom groups: ready (claim), locked (find), claimed (OK); each shows its reward.
    struct GroupSpec {
        const char* name;
        Color color;
        const char* key;
        // These three point at the popup's own fields, so the loop below can fill different fields
        // with the same code.
        Ref<engine::GameObject>* group;
        Ref<engine::Text>* reward;
        Ref<engine::Button>* button;
        void (CollectionDetailPopup::*onClick)();
    };
    // The table ties each group to its fields and its handler; the popup outlives the table, so
    // only the addresses of its members are kept here.
    const GroupSpec groups[] = {
        {"ReadyGroup", Color::Green, "STRING_CLAIM", &view->readyGroup, &view->readyRewardText,
         &view->claimButton, &CollectionDetailPopup::OnClickClaimButton},
        {"FindGroup", Color::Orange, "STRING_COLLECTION_FIND", &view->findGroup, &view->findRewardText,
         &view->findButton, &CollectionDetailPopup::OnClickFindButton},
        {"FoundGroup", Color::Blue, "STRING_OK", &view->foundGroup, &view->foundRewardText, &view->okButton,
         &CollectionDetailPopup::OnClickOkButton},
    };
    for (const GroupSpec& spec : groups) {
        // All three groups take the same place at the bottom, so two of them active together would
        // overlap.
        RectTransform* group = ViewBuilder::Rect(spec.name, panel, {0.5f, 0}, {800, 240}, {0, 160});
        RectTransform* reward = ViewBuilder::Rect("Reward", group, {0.5f, 1}, {300, 60}, {0, -30});
        // The icons are appended in table order: index 0 is the ready group, 1 the find group and
        // 2 the found group.
        view->rewardIcons.emplace_back(
            ViewBuilder::Picture("Icon", reward, RewardPopupItem::COIN_SPRITE, {0, 0.5f}, {56, 56}, {40, 0}));
        *spec.reward =
            Ref<engine::Text>(ViewBuilder::Label("Amount", reward, {0.5f, 0.5f}, {200, 60}, {40, 0}, 44,
                                                 ViewBuilder::kInk, engine::TextAlign::MiddleLeft, false));
        auto button =
            ViewBuilder::Button("Button", group, spec.color, {0.5f, 0}, {420, 140}, {0, 60}, spec.key, 52);
        *spec.button = Ref<engine::Button>(button.button);
        // Copied out of the table on purpose: the listener runs long after this function has
        // returned, when `spec` and `groups` no longer exist.
        auto onClick = spec.onClick;
        button.button->onClick().AddListener([view, onClick] { (view->*onClick)(); });
        *spec.group = Ref<engine::GameObject>(group->gameObject());
        // Nothing is shown at the bottom until the popup's code turns a group on.
        group->gameObject()->SetActive(false);
    }
    return scaffold.root;
}

// Registers the builder during static initialisation. The name uses the same constant that
// ItemMatchView::OnClickItem passes to the UI manager, so a change of the constant reaches both.
const engine::PrefabRegistrar kDetailPopup(std::string("UI/") + Define::UIName::COLLECTION_DETAIL_POPUP,
                                           BuildDetailPopup);

}  // namespace
