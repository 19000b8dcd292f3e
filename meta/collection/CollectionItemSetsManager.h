#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/collection/CollectionItemSetConfigSO.h"

// How often an item was matched (it keeps counting after the claim), and whether its reward was
// claimed.
struct ItemMatchProgress {
    int32_t matchTime = 0;
    bool isClaimed = false;
};
MOLVANE_SAVE_RECORD(ItemMatchProgress, matchTime, isClaimed)

struct CollectionItemSetsSaveData {
    molvane::TextKeyedMap<ItemMatchProgress> collectionProgressDic;  // item id -> progress
};
MOLVANE_SAVE_RECORD(CollectionItemSetsSaveData, collectionProgressDic)

enum class CollectionItemMatchStatus : int32_t { NotEnough = 0, Enough = 1, Claimed = 2 };

template <>
struct molvane::EnumTraits<CollectionItemMatchStatus> {
    static constexpr std::array<molvane::EnumMember<CollectionItemMatchStatus>, 3> members{{
        {CollectionItemMatchStatus::NotEnough, "NotEnough"},
        {CollectionItemMatchStatus::Enough, "Enough"},
        {CollectionItemMatchStatus::Claimed, "Claimed"},
    }};
};

// The item collections: the matches of the level being played wait in a buffer and are added to
// the saved counts when the level is won. An item is ready once its count reaches its table's
// requirement; a set's chest opens once all its items are ready (its claim lives in the profile).
class CollectionItemSetsManager : public PortSingleton<CollectionItemSetsManager, ICollectionItemSetsManager>,
                                  public PlayfabRecord<CollectionItemSetsSaveData> {
public:
    using SaveData = CollectionItemSetsSaveData;

    // Raised with the item id whose saved count or claim changed.
    static inline engine::Event<const std::string&> OnUserCollectionDataChanged;

    CollectionItemSetsManager() : PlayfabRecord("CollectionItemManager") {}

    // Reads the set table (when it holds no rows yet) and fills it from the item table.
    void Init() override;
    void AddCollectionProgressToLevelProgress(const std::string& itemId, int32_t value) override;
    void ResetLevelCollectionProgress() override { _levelCollectionProgressData.Clear(); }
    void UpdateCollectionProgress() override;
    // Adds `count` to the item's saved count and sets its claimed flag (a claim is count 0, true).
    void ModifyCollectionProgress(const std::string& itemId, int32_t count, bool claimed);

    // The item's saved progress, or {0, false} for an item never matched; a copy, never stored.
    ItemMatchProgress GetItemMatchProgressData(const std::string& itemId) const;
    bool IsCollectionItemClaimed(const ItemMatchData& item) const;
    bool IsCollectionItemLocked(const ItemMatchData& item) const;
    bool IsCollectionItemReady(const ItemMatchData& item) const;
    // The item must be in the item table (NotEnough otherwise).
    CollectionItemMatchStatus ItemMatchStatus(const std::string& itemId) const;
    std::vector<RewardData> CollectionItemMatchReward(const std::string& itemId) const;
    // One entry per item of the item table, in the table's order.
    molvane::TextKeyedMap<ItemMatchProgress> GetAllItemMatchData() const;
    // How many items of the set reached their requirement.
    int32_t GetCollectionProgress(const std::string& setId) const;
    bool IsCollectionChestClaimed(const std::string& setId) const;
    bool IsCollectionChestClaimable(const std::string& setId) const;
    // Some item of the item table is ready to claim.
    bool IsHaveReddotCollection() const;
    bool isHaveReddotCollectionItem(const std::string& setId) const;
    // The first ready item over the sets in table order; null when none is.
    const ItemMatchData* FirstItemDataReady() const override;

    CollectionItemSetConfigSO& Config() { return _config; }
    const CollectionItemSetConfigSO& Config() const { return _config; }
    const SaveData& Data() const { return _saveData; }
    const molvane::TextKeyedMap<int32_t>& LevelCollectionProgress() const {
        return _levelCollectionProgressData;
    }

    // An empty entry (a new player) gives an empty record that is written at the next save.
    void SetData(const std::string& data) override;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;

private:
    const ItemMatchConfigSO* ItemTable() const;
    int32_t Count(const std::string& itemId) const;

    CollectionItemSetConfigSO _config;
    molvane::TextKeyedMap<int32_t> _levelCollectionProgressData;
};
