/*
 * Draws one item of the chooser and reports taps on it. Init stores the item, the skin and the
 * callback before RefreshUI reads them; a tap only passes the item id on, and the popup calls
 * RefreshUI again after the change.
 */
#include "meta/itemskin/SkinSelectView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/items/ItemManager.h"

void SkinSelectView::Init(const std::string& itemId, const std::string& skinId,
                          std::function<void(const std::string&)> action) {
    _itemId = itemId;
    _skinId = skinId;
    _onButtonClicked = std::move(action);
    const ItemManager* items = ItemManager::I();
    _itemData = items ? items->ItemConfig().GetItemData(itemId) : nullptr;
    RefreshUI();
}

void SkinSelectView::RefreshUI() {
    const ItemManager* items = ItemManager::I();
    if (!items) return;
    if (engine::Image* image = _image.get()) image->SetSprite(items->LoadItemSprite(_itemId, false));
    const auto [wears, worn] = items->IsItemAlreadyUseSkin(_itemId);
    // Wearing some skin is not enough: an item wearing skin B looks unselected in the chooser of
    // skin A.
    const bool selected = wears && worn == _skinId;
    if (engine::GameObject* group = _selectedGroup.get()) group->SetActive(selected);
    if (engine::GameObject* group = _unSelectedGroup.get()) group->SetActive(!selected);
}

bool SkinSelectView::IsSelectedLook() const {
    const engine::GameObject* group = _selectedGroup.get();
    return group && group->activeSelf();
}

void SkinSelectView::OnButtonClicked() {
    // Calling an empty std::function would throw, so a tap before Init does nothing.
    if (_onButtonClicked) _onButtonClicked(_itemId);
}
