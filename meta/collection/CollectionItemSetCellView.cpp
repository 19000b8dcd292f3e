/*
 * Shows one item set: its name with progress, its chest and its item views. SetDataView binds the
 * set and fills the cell; after that OnEnable, a language change and a successful chest claim
 * redraw the parts that can have changed. The redraws read the manager anew and keep no state but
 * the number last shown.
 */
#include "meta/collection/CollectionItemSetCellView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/screens/ChestButton.h"
#include "meta/collection/CollectionClaims.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/collection/ItemMatchView.h"

using tessaro::localization::LocalizationManager;

// The set is kept by pointer, so it must outlive the cell, and rebuilding the set table would
// leave the pointer stale. Item views are appended to those already in `items`, so bind a cell
// once.
void CollectionItemSetCellView::SetDataView(int index, const CollectionItemSetData* data) {
    _index = index;
    _data = data;
    if (!data) return;
    SetChestView();
    SetCollectionName();
    engine::Transform* holder = parent.get();
    if (!holder || !itemView) return;
    for (size_t i = 0; i < data->itemSet.size(); ++i) {
        engine::GameObject* object = itemView(holder);
        auto* view = object ? object->GetComponent<ItemMatchView>() : nullptr;
        if (!view) continue;
        view->SetDataView(static_cast<int>(i), data->itemSet[i]);
        items.emplace_back(view);
    }
}

void CollectionItemSetCellView::SetCollectionName() {
    if (!_data) return;
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    const std::string name = LocalizationManager::Instance()->GetString("STRING_COLLECTION_" + _data->id);
    // With 2 of 3 items at their requirement the text ends in "(2/3)".
    _progress = sets ? sets->GetCollectionProgress(_data->id) : 0;
    if (engine::Text* text = nameText.get())
        text->SetText(name + " (" + std::to_string(_progress) + "/" + std::to_string(_data->itemSet.size()) +
                      ")");
}

void CollectionItemSetCellView::SetChestView() {
    ChestButton* chest = chestButton.get();
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    if (!chest || !_data) return;
    chest->SetDataView(sets && sets->IsCollectionChestClaimable(_data->id), [this] { OnClickChest(); });
    chest->CheckMark(sets && sets->IsCollectionChestClaimed(_data->id));
}

// The language is followed only while the cell is enabled. A change made while it was disabled is
// caught by the redraw here.
void CollectionItemSetCellView::OnEnable() {
    if (_data) {
        SetCollectionName();
        SetChestView();
    }
    _languageToken = LocalizationManager::Instance()->OnLanguageChanged.Add(
        [this](engine::SystemLanguage) { SetCollectionName(); });
}

void CollectionItemSetCellView::OnDisable() {
    LocalizationManager::Instance()->OnLanguageChanged.Remove(_languageToken);
}

void CollectionItemSetCellView::OnClickChest() {
    // A refused claim leaves the cell as it is.
    if (!_data || !CollectionClaims::ClaimChest(_data->id)) return;
    SetChestView();
    SetCollectionName();
}
