#include "meta/collection/CollectionItemSetsManager.h"

#include "gameplay/ports/Port.h"

void CollectionItemSetsManager::AddCollectionProgressToLevelProgress(const std::string& itemId,
                                                                     int32_t value) {
    const int32_t* count = _levelProgress.Find(itemId);
    _levelProgress.Set(itemId, (count ? *count : 0) + value);
}

void CollectionItemSetsManager::UpdateCollectionProgress() {
    for (const auto& [itemId, count] : _levelProgress.Entries()) {
        const CollectionItemProgress* saved = _saveData.itemProgress.Find(itemId);
        CollectionItemProgress progress = saved ? *saved : CollectionItemProgress{};
        progress.matchCount += count;
        _saveData.itemProgress.Set(itemId, progress);
        OnCollectionChanged.Invoke(itemId);
        MarkDataChanged();
    }
    _levelProgress.Clear();
}

int32_t CollectionItemSetsManager::MatchCount(const std::string& itemId) const {
    const CollectionItemProgress* saved = _saveData.itemProgress.Find(itemId);
    return saved ? saved->matchCount : 0;
}
