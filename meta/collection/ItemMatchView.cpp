/*
 * Shows one item as locked or unlocked from its saved progress. SetDataView, OnEnable and the
 * change event each read the progress again and end in RefreshView, which alone touches the
 * pictures. Awake and OnDestroy pair the subscription through the token.
 */
#include "meta/collection/ItemMatchView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/collection/CollectionDetailPopup.h"

namespace {

// Without a manager the item gets default progress.
ItemMatchProgress ReadProgress(const std::string& itemId) {
    const CollectionItemSetsManager* sets = CollectionItemSetsManager::I();
    return sets ? sets->GetItemMatchProgressData(itemId) : ItemMatchProgress{};
}

}  // namespace

void ItemMatchView::Awake() {
    _token = CollectionItemSetsManager::OnUserCollectionDataChanged.Add(
        [this](const std::string& itemId) { OnUserCollectionDataChanged(itemId); });
}

void ItemMatchView::OnDestroy() {
    // The listener captures `this`, so it must not outlive the component.
    CollectionItemSetsManager::OnUserCollectionDataChanged.Remove(_token);
}

// A cloud import replaces the saved counts without a change notice: read them again when shown.
void ItemMatchView::OnEnable() {
    // The object can be enabled before SetDataView has given it an item.
    if (!_hasData) return;
    _progress = ReadProgress(_data.id);
    RefreshView();
}

void ItemMatchView::SetDataView(int index, const ItemMatchData& data) {
    DataIndex = index;
    _data = data;
    _hasData = true;
    _progress = ReadProgress(data.id);
    const ItemManager* items = ItemManager::I();
    _imageSprite = items ? items->LoadItemSprite(data.id, false) : nullptr;
    RefreshView();
}

void ItemMatchView::OnUserCollectionDataChanged(const std::string& itemId) {
    // The event reports every item's change; only this item's matters.
    if (!_hasData || itemId != _data.id) return;
    _progress = ReadProgress(_data.id);
    RefreshView();
}

bool ItemMatchView::IsUnlock() const {
    // With 5 matches needed, 4 is locked and 5 unlocked.
    return _progress.matchTime >= _data.matchTime;
}

void ItemMatchView::RefreshView() {
    const bool unlocked = IsUnlock();
    // Unlocked but not yet claimed.
    if (engine::GameObject* mark = newImage.get()) mark->SetActive(unlocked && !_progress.isClaimed);
    if (engine::GameObject* group = unlockGroup.get()) group->SetActive(unlocked);
    if (engine::GameObject* group = lockGroup.get()) group->SetActive(!unlocked);
    if (engine::Image* image = itemImage1.get()) image->SetSprite(_imageSprite);
    if (engine::Image* image = itemImage2.get()) image->SetSprite(_imageSprite);
}

void ItemMatchView::OnClickItem() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    // No manager, or no popup opened, makes the tap do nothing more than click.
    if (auto* popup = ui ? ui->Open<CollectionDetailPopup>(Define::UIName::COLLECTION_DETAIL_POPUP) : nullptr)
        popup->Init(_data, nullptr);
}
