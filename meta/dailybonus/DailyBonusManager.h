#pragma once

#include <cstdint>
#include <vector>

#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "meta/dailybonus/DailyBonusConfigSO.h"
#include "meta/dailybonus/DailyBonusData.h"

struct DailyBonusSaveData {
    // Days of the current cycle already claimed (0 to 7); the next claim pays day claimCount + 1.
    int32_t claimCount = 0;
    // Day number of the last claim.
    int32_t lastClaimDay = -1;
    // Day number of the last new-day check.
    int32_t lastCheckDay = 0;
};
MOLVANE_SAVE_RECORD(DailyBonusSaveData, claimCount, lastClaimDay, lastCheckDay)

// The seven-day daily bonus: one claim per day number pays the next day of the cycle; missed days
// do not break it, and the cycle starts again at day 1 on a day after the seventh claim. Day numbers
// are the whole days of TimeUtils' local time.
class DailyBonusManager : public molvane::SingletonMono<DailyBonusManager>,
                          public PlayfabRecord<DailyBonusSaveData> {
public:
    DailyBonusManager() : PlayfabRecord("DailyBonusManager") {}

    // Today's day number.
    static int32_t Today();

    // The days in order; empty while the table could not be read (the bonus is then closed).
    const std::vector<DailyBonusConfig>& Configs() const { return _dailyConfig; }
    void SetConfigs(std::vector<DailyBonusConfig> days) { _dailyConfig = std::move(days); }

    bool IsClaimable() const;
    // Claimable, past stage 1, and the player has not opened it from its home button in this run.
    bool IsPopupShowable() const;
    // On a new day number: stores it and, after a full cycle, starts the cycle again.
    void CheckNewDay();
    // Pays the next day's rewards times `multiple` and records the claim; nothing when today was
    // claimed already or the cycle is out of the table's range. Afterwards the daily-bonus red dot
    // shows whether a claim is still open.
    void Claim(int32_t multiple);
    // The next claim pays the last day.
    bool IsLastDayBonus() const {
        return _dailyConfig.size() == static_cast<size_t>(_saveData.claimCount) + 1;
    }

    // What the cell of entry i (day i + 1) shows: the authored amounts, not the doubled ones.
    DailyBonusData GetBonusData(size_t i) const;

    int32_t ClaimCount() const { return _saveData.claimCount; }
    void SetClaimCount(int32_t value);
    int32_t LastClaimDay() const { return _saveData.lastClaimDay; }
    void SetLastClaimDay(int32_t value);
    const DailyBonusSaveData& Data() const { return _saveData; }

    // Set when the player opens the popup with the home button; kept for the run.
    bool isSelfOpen = false;

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<DailyBonusConfig> _dailyConfig;
};
