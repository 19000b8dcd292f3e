/*
 * Fills a small reward cell with a picture and, where it tells the player something, an amount.
 * Init and InitSkin share the same two helpers and differ in the label they write and in how the
 * picture is sized. ShowsAmount alone decides whether a number appears, and the registered builder
 * makes the cell with both labels hidden until one of the two calls fills it.
 */
#include "meta/dailybonus/DailyBonusSubItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/dailybonus/DailyBonusData.h"

namespace {

void ShowAmount(engine::Text* text, const DailyBonusItemData& item) {
    if (!text) return;
    const bool shown = DailyBonusSubItem::ShowsAmount(item);
    text->SetText(shown ? std::to_string(item.amount) : std::string());
    // Switched both ways, since the builder leaves the label inactive and a cell filled again may
    // go from a shown amount to none.
    text->gameObject()->SetActive(shown);
}

}  // namespace

bool DailyBonusSubItem::ShowsAmount(const DailyBonusItemData& item) {
    switch (item.type) {
        case RewardType::Skin:
        case RewardType::Shelf:
        case RewardType::Background:
        case RewardType::JigsawPieces:
            return false;
        default:
            // An amount of 3 is shown as "3"; 1, 0 or a negative amount leaves the label hidden.
            // The types listed above show no number whatever their amount is.
            return item.amount > 1;
    }
}

namespace {

// A reward without a picture shows nothing rather than a blank square.
void ShowIcon(engine::Image* icon, const engine::Sprite* sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    // Zero alpha hides the picture while its object stays active, and a later call with a sprite
    // brings it back to full alpha.
    icon->SetColor({1, 1, 1, sprite ? 1.0f : 0.0f});
}

}  // namespace

void DailyBonusSubItem::Init(const DailyBonusItemData& item) {
    ShowIcon(_icon.get(), item.icon);
    ShowAmount(_textAmount.get(), item);
}

void DailyBonusSubItem::InitSkin(const DailyBonusItemData& item) {
    ShowIcon(_icon.get(), item.icon);
    // Needs the sprite that ShowIcon has just set, because the native size is taken from it;
    // without a sprite the icon keeps the size from the builder.
    if (engine::Image* icon = _icon.get(); icon && item.icon) icon->SetNativeSize();
    ShowAmount(_textAmountForSkkin.get(), item);
}

namespace {

engine::GameObject* BuildSubItem(engine::Transform* parent) {
    engine::RectTransform* cell = ViewBuilder::Rect("DailyBonusSubItem", parent, {0.5f, 0.5f}, {110, 110});
    engine::Image* icon = ViewBuilder::Picture("Icon", cell, "", {0.5f, 0.5f}, {96, 96});
    // Fits pictures of other proportions inside the 96 by 96 square without stretching them.
    icon->SetPreserveAspect(true);
    // Dark ink: the amounts sit on the cream cells and the icons' lower edge, where white did not read.
    engine::Text* amount = ViewBuilder::Label("Amount", cell, {1, 0}, {110, 44}, {-50, 14}, 36,
                                              ViewBuilder::kInk, engine::TextAlign::MiddleRight, false);
    engine::Text* skinAmount = ViewBuilder::Label("AmountForSkin", cell, {0.5f, 0}, {110, 40}, {0, 10}, 30,
                                                  ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    auto* item = cell->gameObject()->AddComponent<DailyBonusSubItem>();
    item->_icon = engine::Ref<engine::Image>(icon);
    item->_textAmount = engine::Ref<engine::Text>(amount);
    item->_textAmountForSkkin = engine::Ref<engine::Text>(skinAmount);
    amount->gameObject()->SetActive(false);
    skinAmount->gameObject()->SetActive(false);
    return cell->gameObject();
}

const engine::PrefabRegistrar kSubItem(DailyBonusSubItem::TEMPLATE, BuildSubItem);

}  // namespace
