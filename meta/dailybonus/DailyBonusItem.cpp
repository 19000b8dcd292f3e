/*
 * Builds the day cells of the daily bonus and fills them with a day's data. One shared builder
 * makes the four registered looks and the big cell, and leaves each with its claim button and tick
 * hidden. Init then sets the title, rewards and picture, while SetClaimed and SetClaimEnable
 * switch the day's state. Update keeps a marker object in step with the claim button.
 */
#include "meta/dailybonus/DailyBonusItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/dailybonus/DailyBonusData.h"
#include "meta/dailybonus/DailyBonusSubItem.h"

// Each child is hidden and detached before it is destroyed, so the parent is empty on return and
// new cells are not laid out beside old ones, whenever the destruction itself takes place.
void DailyBonusItem::ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    // Backwards, because detaching a child shifts those after it: going forwards over three
    // children would skip the second.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = parent->GetChild(i)->gameObject();
        old->SetActive(false);
        old->transform()->SetParent(nullptr, false);
        engine::Destroy(old);
    }
}

// Can be called again on the same cell: the old reward cells are removed first, and title and
// picture are overwritten.
void DailyBonusItem::Init(const DailyBonusData& data, std::function<void()> callback) {
    _callBack = std::move(callback);
    engine::Transform* group = _iconGroup.get();
    ClearChildren(group);
    if (engine::Text* title = _txtTitle.get()) {
        // Day "3" gives the key STRING_DAY_3.
        const std::string key = "STRING_DAY_" + data.txtTitle;
        // A title that is already localized only gets a new key, so a repeated Init does not add a
        // second component.
        if (auto* localized = title->GetComponent<tessaro::localization::LocalizedText>())
            localized->SetKey(key);
        else
            ViewBuilder::Localize(title, key);
    }
    for (const DailyBonusItemData& item : data.items) {
        // Without an icon group no reward cell is made, rather than one without a parent.
        engine::GameObject* cell = group ? engine::Resources::Instantiate(_itemData, group) : nullptr;
        if (auto* sub = cell ? cell->GetComponent<DailyBonusSubItem>() : nullptr) sub->Init(item);
    }
    // Plain cells are built without this picture; on special cells it is hidden when the day has
    // none.
    if (engine::Image* combo = _comboImage.get()) {
        combo->SetSprite(data.comboSprite);
        combo->gameObject()->SetActive(data.comboSprite != nullptr);
    }
}

void DailyBonusItem::SetClaimed(bool shown) {
    if (engine::GameObject* tick = _imgTick.get()) tick->SetActive(shown);
}

void DailyBonusItem::SetClaimEnable(bool shown) {
    if (engine::Button* claim = _btnClaim.get()) claim->gameObject()->SetActive(shown);
}

// Runs each frame, so SetClaimEnable only has to switch the button and the marker follows.
void DailyBonusItem::Update() {
    ShowWhenHidden(_btnClaim.get(), _btnClaimDeactive.get());
}

void DailyBonusItem::ShowWhenHidden(const engine::Button* button, engine::GameObject* marker) {
    if (!button || !marker) return;
    // Looks at the button's own flag, not its parents', so hiding the whole cell does not count as
    // hiding the button.
    const bool hidden = !button->gameObject()->activeSelf();
    // Written only on a change, to avoid switching the object every frame.
    if (marker->activeSelf() != hidden) marker->SetActive(hidden);
}

namespace {

// What sets the looks apart. `special` also decides whether the cell gets a combo picture at all.
struct CellLook {
    const char* name;
    const char* panel;
    engine::Color tint;
    engine::Color titleColor;
    bool special;
};

// The parts every day cell has, on a cell of `size`; the combo picture only on special cells.
DailyBonusItem* BuildCell(engine::Transform* parent, const CellLook& look, engine::Vector2 size, bool big) {
    engine::RectTransform* cell = ViewBuilder::Rect(look.name, parent, {0.5f, 0.5f}, size);
    ViewBuilder::AddImage(cell, look.panel, look.tint);
    auto* item = cell->gameObject()->AddComponent<DailyBonusItem>();
    // Init creates one of these for each reward of the day.
    item->_itemData = DailyBonusSubItem::TEMPLATE;
    item->_txtTitle = engine::Ref<engine::Text>(
        ViewBuilder::Label("Title", cell, {0.5f, 1}, {size.x - 20, 60}, {0, -38}, 40, look.titleColor));
    if (look.special) {
        engine::Image* combo = ViewBuilder::Picture(
            "Combo", cell, "", big ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 0.5f},
            big ? engine::Vector2{230, 200} : engine::Vector2{150, 130},
            big ? engine::Vector2{150, -10} : engine::Vector2{0, 20});
        combo->SetPreserveAspect(true);
        item->_comboImage = engine::Ref<engine::Image>(combo);
    }
    // The big cell keeps its left side free for the picture: the icons get 850 - 320 = 530 and
    // move 120 to the right. A small cell gives them 250, and a small special one also sets them
    // lower.
    engine::RectTransform* icons =
        ViewBuilder::Rect("Icons", cell, {0.5f, 0}, {big ? size.x - 320 : size.x - 20, 120},
                          {big ? 120.0f : 0.0f, look.special && !big ? 62.0f : 90.0f});
    auto* row = icons->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(engine::TextAlign::MiddleCenter);
    row->SetSpacing(4);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Shrinks the row from 250x120 to 200x96 to leave room for the picture above it.
    if (look.special && !big) icons->SetLocalScale({0.8f, 0.8f, 1});
    item->_iconGroup = engine::Ref<engine::Transform>(icons);

    auto claim = ViewBuilder::Button("Claim", cell, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {200, 70},
                                     {0, -20}, "STRING_CLAIM", 34);
    item->_btnClaim = engine::Ref<engine::Button>(claim.button);
    claim.rect->gameObject()->SetActive(false);
    // Has no image, so it draws nothing itself. It starts active beside a hidden button, which is
    // the state Update would set.
    engine::RectTransform* marker = ViewBuilder::Rect("ClaimDeactive", cell, {0.5f, 0}, {1, 1}, {0, -20});
    item->_btnClaimDeactive = engine::Ref<engine::GameObject>(marker->gameObject());

    // Added after the other parts so that it lies over them, and it reuses the cell's panel
    // picture to darken just the panel's shape.
    engine::RectTransform* tickVeil = ViewBuilder::Stretch("Claimed", cell);
    ViewBuilder::AddImage(tickVeil, look.panel, {0.2f, 0.14f, 0.1f, 0.45f});
    ViewBuilder::Picture("Tick", tickVeil, "Image/DailyBonus/tick", {0.5f, 0.5f}, {120, 120});
    tickVeil->gameObject()->SetActive(false);
    item->_imgTick = engine::Ref<engine::GameObject>(tickVeil->gameObject());
    return item;
}

constexpr engine::Vector2 kCellSize{270, 300};
constexpr engine::Color kPlain{1, 1, 1, 1};
constexpr engine::Color kToday{0.78f, 1.0f, 0.7f, 1};
constexpr engine::Color kSpecial{0.86f, 0.8f, 1.0f, 1};
constexpr engine::Color kSpecialToday{1.0f, 0.9f, 0.55f, 1};

engine::GameObject* BuildNormal(engine::Transform* parent) {
    return BuildCell(parent,
                     {"DailyBonusItemNormal", "UI/Panels/panel_inner", kPlain, ViewBuilder::kInk, false},
                     kCellSize, false)
        ->gameObject();
}
// Differs from the normal cell only in tint and title colour.
engine::GameObject* BuildNormalActive(engine::Transform* parent) {
    return BuildCell(parent,
                     {"DailyBonusItemNormalActive", "UI/Panels/panel_inner", kToday,
                      engine::Color{0.1f, 0.45f, 0.1f, 1}, false},
                     kCellSize, false)
        ->gameObject();
}
engine::GameObject* BuildSpecial(engine::Transform* parent) {
    return BuildCell(parent,
                     {"DailyBonusItemSpecial", "UI/Panels/panel_inner", kSpecial,
                      engine::Color{0.35f, 0.2f, 0.55f, 1}, true},
                     kCellSize, false)
        ->gameObject();
}
engine::GameObject* BuildSpecialActive(engine::Transform* parent) {
    return BuildCell(parent,
                     {"DailyBonusItemSpecialActive", "UI/Panels/panel_inner", kSpecialToday,
                      engine::Color{0.55f, 0.3f, 0.05f, 1}, true},
                     kCellSize, false)
        ->gameObject();
}

// Each look is registered under a name from the class, so a cell can be instantiated by picking
// the name for its state.
const engine::PrefabRegistrar kNormal(DailyBonusItem::NORMAL_INACTIVE, BuildNormal);
const engine::PrefabRegistrar kNormalActive(DailyBonusItem::NORMAL_ACTIVE, BuildNormalActive);
const engine::PrefabRegistrar kSpecialCell(DailyBonusItem::SPECIAL_INACTIVE, BuildSpecial);
const engine::PrefabRegistrar kSpecialActiveCell(DailyBonusItem::SPECIAL_ACTIVE, BuildSpecialActive);

}  // namespace

// The wide cell is built by a direct call, not through a registered name, and has the look of an
// inactive special cell.
engine::GameObject* DailyBonusItem::BuildBigCell(engine::Transform* parent) {
    return BuildCell(parent,
                     {"DailyBonusItemDay7", "UI/Panels/panel_inner", kSpecial,
                      engine::Color{0.35f, 0.2f, 0.55f, 1}, true},
                     {850, 300}, true)
        ->gameObject();
}
