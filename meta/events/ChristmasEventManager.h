#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/DateTime.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/events/RewardChristmasConfigSO.h"

struct ChristmasEventSaveData {
    int32_t levelChristmas = 1;
    // Reward levels whose free rewards, and whose pass rewards, were claimed, in claim order.
    std::vector<int32_t> levelClaimedNormal;
    std::vector<int32_t> levelClaimedPass;
    // The player's reward levels (stage numbers), one per table Level, in the table index's order.
    std::vector<int32_t> levelRewardItem;
};
MOLVANE_SAVE_RECORD(ChristmasEventSaveData, levelChristmas, levelClaimedNormal, levelClaimedPass,
                    levelRewardItem)

// The seasonal event: from stage 10 the player gets a track of reward levels laid out once from the
// stage; a reward level's free and pass rewards become claimable once the player has passed it. The
// event ends at an authored local date of the device clock. Saved locally only.
class ChristmasEventManager : public PortSingleton<ChristmasEventManager, IChristmasEventManager>,
                              public molvane::SaveableRecord<ChristmasEventSaveData> {
public:
    static constexpr int32_t UNLOCK_FEATURE_LEVEL = 10;
    // Above this stage the track is laid out at start-up already.
    static constexpr int32_t START_UP_LAYOUT_STAGE = 20;
    static constexpr const char* SETTINGS_PATH = "Configs/ChristmasEventSettings";

    ChristmasEventManager() : SaveableRecord("ChristmasEventManager") {}

    // Reads the event's end date ("eventEndDate", local "yyyy-MM-ddTHH:mm:ss") from its settings
    // text; false, with one log line, when it does not read.
    static bool ReadEventEndDate(const std::string& text, engine::DateTime& out);

    void Init() override;
    bool IsReadyShowTutorial() const override;

    // Lays out the track when it is empty and the stage is at least 10 (the home tab, while the
    // event runs).
    void setDataLevelRewardItem();
    // What the home tab does each time it runs: while the event runs, lays the track out when it
    // is empty; once it is over, clears the player's event data.
    void SetChristmasEventForHomeTab();
    // Empties the claims and the track; levelChristmas stays.
    void ClearChristmasEventData();
    bool IsUnlockEvent() const;
    // The end date is still ahead on the device's local clock.
    bool IsEventRunning() const;

    bool isClaimedRewardNormal(int32_t level) const;
    bool isClaimedRewardPass(int32_t level) const;
    // Passed and not claimed on that track.
    bool isCanClaimRewardNormal(int32_t level) const;
    bool isCanClaimRewardPass(int32_t level) const;
    // Upcoming (not passed) and not claimed on that track.
    bool isNotClaimRewardNormal(int32_t level) const;
    bool isNotClaimRewardPasss(int32_t level) const;
    // Records a claim; granting the rewards is the caller's.
    void ClaimRewardNormal(int32_t level);
    void ClaimRewardPass(int32_t level);
    // Some reward level has its free or its pass rewards claimable (pass ownership aside; the pass
    // rewards of a row of type Pass are never offered, so they do not count).
    bool isHaveReddot() const;

    int32_t getLevelRewardItem(size_t index) const;
    int32_t getLevelRewardItemConfig(size_t index) const;
    // The free or pass rewards of a reward level of the track; empty for another level.
    std::vector<RewardData> getListRewardNormal(int32_t level) const;
    std::vector<RewardData> getListRewardPass(int32_t level) const;
    int32_t getLastLevelRewardItem() const;
    // The popup's row to scroll to (its rows run from the highest level down).
    int32_t FindClosestIndexRewardItem() const;

    static bool IsPurchasedXmasPass();
    static bool IsPurchasedSantaPass();

    engine::DateTime EventEndDate() const { return eventEndDate; }
    void SetEventEndDate(engine::DateTime date) { eventEndDate = date; }
    RewardChristmasConfigSO& Configs() { return _config; }
    const RewardChristmasConfigSO& Configs() const { return _config; }
    int32_t LevelChristmas() const { return _saveData.levelChristmas; }
    void SetLevelChristmas(int32_t value);
    const ChristmasEventSaveData& Data() const { return _saveData; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;

private:
    static int32_t Stage();
    void LayOutRewardLevels();
    void DropTrackOfAnotherTable();
    const RewardChristmasData* RowOfRewardLevel(int32_t level) const;

    RewardChristmasConfigSO _config;
    // Local time; before it is read the event counts as over.
    engine::DateTime eventEndDate = engine::DateTime::MinValue();
};
