#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"

// How often an item was matched towards its collection, and whether its reward was claimed.
struct CollectionItemProgress {
    int32_t matchCount = 0;
    bool isClaimed = false;
};
MOLVANE_SAVE_RECORD(CollectionItemProgress, matchCount, isClaimed)

struct CollectionItemSetsSaveData {
    molvane::TextKeyedMap<CollectionItemProgress> itemProgress;  // item id -> progress
};
MOLVANE_SAVE_RECORD(CollectionItemSetsSaveData, itemProgress)

// The item collections: the matches of the level being played are gathered in a buffer and added to
// the saved counts when the level is won.
class CollectionItemSetsManager : public PortSingleton<CollectionItemSetsManager, ICollectionItemSetsManager>,
                                  public molvane::SaveableRecord<CollectionItemSetsSaveData> {
public:
    // Raised with the item id whose saved count changed.
    static inline engine::Event<const std::string&> OnCollectionChanged;

    CollectionItemSetsManager() : SaveableRecord("CollectionItemManager") {}

    void Init() override {}
    void AddCollectionProgressToLevelProgress(const std::string& itemId, int32_t value) override;
    void ResetLevelCollectionProgress() override { _levelProgress.Clear(); }
    void UpdateCollectionProgress() override;

    const molvane::TextKeyedMap<int32_t>& LevelProgress() const { return _levelProgress; }
    int32_t MatchCount(const std::string& itemId) const;

    bool WantsUpdate() const override { return false; }

private:
    molvane::TextKeyedMap<int32_t> _levelProgress;
};
