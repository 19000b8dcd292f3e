/*
 * Builds a booster slot and fills it with an icon and a count. Build creates the parts and links
 * them to the component but leaves them without content, so a caller runs Build first and then
 * Init on the item it returns.
 */
#include "home/shop/BoosterItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"

// Each part is optional: if one is not linked, the other is still set.
void BoosterItem::Init(const engine::Sprite* icon, int32_t amount) {
    if (engine::Image* image = _img.get()) image->SetSprite(icon);
    if (engine::Text* text = _txtAmount.get()) text->SetText("x" + std::to_string(amount));
}

BoosterItem* BoosterItem::Build(engine::Transform* parent) {
    engine::RectTransform* rect = ViewBuilder::Rect("BoosterItem", parent, {0.5f, 0.5f}, {170, 170});
    ViewBuilder::AddImage(rect, "UI/HUD/booster_slot");
    engine::Image* icon = ViewBuilder::Picture("Icon", rect, "", {0.5f, 0.5f}, {110, 110}, {0, 15});
    engine::Text* amount = ViewBuilder::Label("Amount", rect, {0.5f, 0}, {160, 56}, {0, 26}, 44,
                                              ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    auto* item = rect->gameObject()->AddComponent<BoosterItem>();
    item->_img = engine::Ref<engine::Image>(icon);
    item->_txtAmount = engine::Ref<engine::Text>(amount);
    return item;
}
