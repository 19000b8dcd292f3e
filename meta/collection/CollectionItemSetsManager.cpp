/*
 * Keeps the saved match counts and claims of the items and answers what is locked, ready or
 * claimed. Matches of a level gather in _levelCollectionProgressData; UpdateCollectionProgress
 * moves them into the save through ModifyCollectionProgress, the one place here that writes an
 * item's saved progress. The queries compare those counts with the requirements in the item table
 * or in the sets' copies of its rows. Init must run before the set queries can find anything.
 */
#include "meta/collection/CollectionItemSetsManager.h"

#include <algorithm>

#include "gameplay/items/ItemManager.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

void CollectionItemSetsManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void CollectionItemSetsManager::SetData(const std::string& data) {
    PlayfabRecord::SetData(data);
    if (data.empty()) MarkDataChanged();
}

void CollectionItemSetsManager::Init() {
    // The file is loaded only while there are no rows, but the lookup below is rebuilt on each
    // call, so Init can be repeated once the item table is there.
    if (_config.Datas().empty() && !_config.Load(CollectionItemSetConfigSO::PATH))
        engine::Log::Error(std::string("[CollectionItemSetsManager] ") + CollectionItemSetConfigSO::PATH +
                           " could not be read; no item set is shown");
    static const ItemMatchConfigSO kNoItems;
    const ItemMatchConfigSO* items = ItemTable();
    // Without an item table the empty one stands in, and each set that names an item is left out.
    _config.Init(items ? *items : kNoItems);
}

// Null while no ItemManager is alive; the callers test for it and fall back to an empty answer.
const ItemMatchConfigSO* CollectionItemSetsManager::ItemTable() const {
    return ItemManager::IsSingletonAlive() ? &ItemManager::I()->MatchConfig() : nullptr;
}

void CollectionItemSetsManager::AddCollectionProgressToLevelProgress(const std::string& itemId,
                                                                     int32_t value) {
    // Adds to what the level has gathered so far: 2 and then 3 for the same item leave 5 waiting.
    const int32_t* count = _levelCollectionProgressData.Find(itemId);
    _levelCollectionProgressData.Set(itemId, (count ? *count : 0) + value);
}

void CollectionItemSetsManager::UpdateCollectionProgress() {
    // Taken first: a listener that starts a level empties the buffer.
    const auto entries = _levelCollectionProgressData.Entries();
    // Emptied before the counts are applied, so the same matches cannot be added twice. The
    // present claim is passed along below because ModifyCollectionProgress overwrites it.
    _levelCollectionProgressData.Clear();
    for (const auto& [itemId, count] : entries)
        ModifyCollectionProgress(itemId, count, GetItemMatchProgressData(itemId).isClaimed);
}

// A saved {4, false} with count 3 and false becomes {7, false}. The record is stored before the
// event is raised, so a listener that asks for the item's progress gets the new values.
void CollectionItemSetsManager::ModifyCollectionProgress(const std::string& itemId, int32_t count,
                                                         bool claimed) {
    ItemMatchProgress progress = GetItemMatchProgressData(itemId);
    progress.matchTime += count;
    progress.isClaimed = claimed;
    _saveData.collectionProgressDic.Set(itemId, progress);
    OnUserCollectionDataChanged.Invoke(itemId);
    MarkDataChanged();
}

ItemMatchProgress CollectionItemSetsManager::GetItemMatchProgressData(const std::string& itemId) const {
    const ItemMatchProgress* saved = _saveData.collectionProgressDic.Find(itemId);
    return saved ? *saved : ItemMatchProgress{};
}

int32_t CollectionItemSetsManager::Count(const std::string& itemId) const {
    return GetItemMatchProgressData(itemId).matchTime;
}

bool CollectionItemSetsManager::IsCollectionItemClaimed(const ItemMatchData& item) const {
    return GetItemMatchProgressData(item.id).isClaimed;
}

// Two different numbers share a name: the item's matchTime is the requirement, while the saved
// matchTime is the count. A count equal to the requirement unlocks: 10 of 10 is no longer locked.
bool CollectionItemSetsManager::IsCollectionItemLocked(const ItemMatchData& item) const {
    return Count(item.id) < item.matchTime;
}

bool CollectionItemSetsManager::IsCollectionItemReady(const ItemMatchData& item) const {
    return !IsCollectionItemLocked(item) && !IsCollectionItemClaimed(item);
}

CollectionItemMatchStatus CollectionItemSetsManager::ItemMatchStatus(const std::string& itemId) const {
    const ItemMatchProgress progress = GetItemMatchProgressData(itemId);
    // Tested before the item table is read, so a claimed item stays Claimed whatever its count or
    // requirement.
    if (progress.isClaimed) return CollectionItemMatchStatus::Claimed;
    const ItemMatchConfigSO* items = ItemTable();
    const ItemMatchData* row = items ? items->GetItemMatchData(itemId) : nullptr;
    if (row && progress.matchTime >= row->matchTime) return CollectionItemMatchStatus::Enough;
    return CollectionItemMatchStatus::NotEnough;
}

std::vector<RewardData> CollectionItemSetsManager::CollectionItemMatchReward(
    const std::string& itemId) const {
    const ItemMatchConfigSO* items = ItemTable();
    const ItemMatchData* row = items ? items->GetItemMatchData(itemId) : nullptr;
    return row ? row->rewards : std::vector<RewardData>{};
}

// Driven by the item table and not by the save: an item never matched appears as {0, false}, and a
// saved id the table lacks is left out.
molvane::TextKeyedMap<ItemMatchProgress> CollectionItemSetsManager::GetAllItemMatchData() const {
    molvane::TextKeyedMap<ItemMatchProgress> all;
    if (const ItemMatchConfigSO* items = ItemTable())
        for (const auto& [id, row] : items->MatchItemDic().Entries())
            all.Set(id, GetItemMatchProgressData(id));
    return all;
}

int32_t CollectionItemSetsManager::GetCollectionProgress(const std::string& setId) const {
    const CollectionItemSetData* set = _config.GetItemSetData(setId);
    if (!set) return 0;
    // Claimed items count too, since only the requirement matters.
    return static_cast<int32_t>(
        std::count_if(set->itemSet.begin(), set->itemSet.end(),
                      [this](const ItemMatchData& item) { return !IsCollectionItemLocked(item); }));
}

bool CollectionItemSetsManager::IsCollectionChestClaimed(const std::string& setId) const {
    const UserData* user = UserData::I();
    if (!user) return false;
    const auto& claimed = user->ClaimedCollectionIdList();
    return std::find(claimed.begin(), claimed.end(), setId) != claimed.end();
}

// The items need to have reached their requirements, but their own rewards may still be unclaimed.
bool CollectionItemSetsManager::IsCollectionChestClaimable(const std::string& setId) const {
    if (IsCollectionChestClaimed(setId)) return false;
    const CollectionItemSetData* set = _config.GetItemSetData(setId);
    if (!set) return false;
    return std::none_of(set->itemSet.begin(), set->itemSet.end(),
                        [this](const ItemMatchData& item) { return IsCollectionItemLocked(item); });
}

// Looks at the items alone; a chest waiting to be opened does not count here, but it does in
// isHaveReddotCollectionItem.
bool CollectionItemSetsManager::IsHaveReddotCollection() const {
    const ItemMatchConfigSO* items = ItemTable();
    if (!items) return false;
    for (const auto& [id, row] : items->MatchItemDic().Entries())
        if (IsCollectionItemReady(row)) return true;
    return false;
}

bool CollectionItemSetsManager::isHaveReddotCollectionItem(const std::string& setId) const {
    const CollectionItemSetData* set = _config.GetItemSetData(setId);
    if (!set) return false;
    for (const ItemMatchData& item : set->itemSet)
        if (IsCollectionItemReady(item)) return true;
    return IsCollectionChestClaimable(setId);
}

// The pointer leads into the set table's own copy of the item, so it holds only until Init
// rebuilds that table. An item that belongs to no set is not found.
const ItemMatchData* CollectionItemSetsManager::FirstItemDataReady() const {
    for (const auto& [id, set] : _config.ItemSetConfig().Entries())
        for (const ItemMatchData& item : set.itemSet)
            if (IsCollectionItemReady(item)) return &item;
    return nullptr;
}
