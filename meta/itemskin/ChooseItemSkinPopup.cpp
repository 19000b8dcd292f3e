/*
 * Shows one skin with the items that accept it and hands taps to ItemManager. Init stores the skin
 * id, looks up the accepting items, then fills the texts, the picture and the cells. RefreshUI
 * gives the cells in use a callback into OnClickChangeSkin, which changes the wearer and redraws
 * them. The language listener lives from OnEnable to OnDisable.
 */
#include "meta/itemskin/ChooseItemSkinPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/items/ItemManager.h"
#include "meta/itemskin/SkinSelectView.h"

using tessaro::localization::LocalizationManager;

void ChooseItemSkinPopup::Init(const std::string& skinId) {
    _skinId = skinId;
    ItemManager* items = ItemManager::I();
    _skinData = items ? items->SkinConfig().GetItemSkinData(skinId) : nullptr;
    _itemCanUseSkins = items ? items->ItemConfig().GetItemCanUseSkin(skinId) : std::vector<const ItemData*>{};
    SetTexts();
    if (engine::Image* image = _skinImage.get())
        image->SetSprite(items ? items->LoadItemSkinSprite(skinId, false) : nullptr);
    RefreshUI();
}

void ChooseItemSkinPopup::SetTexts() {
    // OnEnable can get here before Init has given an id; the string keys would then be bare
    // prefixes.
    if (_skinId.empty()) return;
    LocalizationManager* strings = LocalizationManager::Instance();
    if (engine::Text* text = _skinName.get())
        text->SetText(strings->GetString("STRING_SKIN_NAME_" + _skinId));
    if (engine::Text* text = _skinDescription.get())
        text->SetText(strings->GetString("STRING_SKIN_DESC_" + _skinId));
}

// With 12 cells, 15 accepting items give 12 and 5 items give 5, so an index below this is valid in
// both lists.
size_t ChooseItemSkinPopup::CellsInUse() const {
    return std::min(_itemCanUseSkins.size(), _skinSelectViews.size());
}

// More accepting items than cells: the items past the last cell are not shown.
void ChooseItemSkinPopup::RefreshUI() {
    // Hiding all cells first keeps a shorter list from leaving cells of an earlier one on screen.
    for (const engine::Ref<SkinSelectView>& cell : _skinSelectViews)
        if (SkinSelectView* view = cell.get()) view->gameObject()->SetActive(false);
    for (size_t i = 0; i < CellsInUse(); ++i) {
        SkinSelectView* view = _skinSelectViews[i].get();
        if (!view || !_itemCanUseSkins[i]) continue;
        view->gameObject()->SetActive(true);
        view->Init(_itemCanUseSkins[i]->id, _skinId,
                   [this](const std::string& itemId) { OnClickChangeSkin(itemId); });
    }
}

void ChooseItemSkinPopup::OnClickChangeSkin(const std::string& itemId) {
    if (IsClosing()) return;
    if (ItemManager* items = ItemManager::I()) items->UseItemSkin(_skinId, itemId);
    // A skin put on one item comes off another, so redrawing the tapped cell alone would leave the
    // old wearer looking selected.
    for (size_t i = 0; i < CellsInUse(); ++i)
        if (SkinSelectView* view = _skinSelectViews[i].get()) view->RefreshUI();
}

void ChooseItemSkinPopup::OnEnable() {
    BasePopup::OnEnable();
    SetTexts();
    // The listener captures this popup, so OnDisable has to remove it by the token kept here.
    _languageToken = LocalizationManager::Instance()->OnLanguageChanged.Add(
        [this](engine::SystemLanguage) { SetTexts(); });
}

void ChooseItemSkinPopup::OnDisable() {
    LocalizationManager::Instance()->OnLanguageChanged.Remove(_languageToken);
    BasePopup::OnDisable();
}
