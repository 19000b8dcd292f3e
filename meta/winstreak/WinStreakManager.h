#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PlayfabRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/winstreak/WinStreakConfigSO.h"

struct WinStreakSaveData {
    int32_t currentWinStreakPoint = 0;   // points banked toward the next milestone
    int32_t currentWinStreakReward = 0;  // place of the next milestone in the table
};
MOLVANE_SAVE_RECORD(WinStreakSaveData, currentWinStreakPoint, currentWinStreakReward)

// The rules of the win streak over its record and table, without the engine.
class WinStreakModel {
public:
    // Receives the next milestone when the banked points reach it: spends its points, moves to the
    // next place (back to the first, with no points, after the last) and gives copies of its
    // rewards. Nothing, and the record unchanged, otherwise.
    static bool ReceiveNext(WinStreakSaveData& record, const WinStreakConfigSO& table,
                            std::vector<RewardData>& rewards);
    // Adds each reward to the entry of the same kind and detail in `list`, or appends a copy.
    static void Merge(std::vector<RewardData>& list, const std::vector<RewardData>& rewards);
};

// The win streak: claimed wins bank their stars, and each milestone of the table that the points
// reach pays its rewards once; after the last one the streak starts again.
class WinStreakManager : public PortSingleton<WinStreakManager, IWinStreakManager>,
                         public PlayfabRecord<WinStreakSaveData> {
public:
    using SaveData = WinStreakSaveData;

    static inline engine::Event<> OnReceiveWinStreakReward;

    WinStreakManager() : PlayfabRecord("WinStreakManager") {}

    // Reads the milestone table when it holds no rows yet, builds its lookup, and moves a saved
    // place that the table no longer has back to the first milestone (the points are kept).
    void Init() override;
    void AddWinStreakPoint(int32_t points) override;

    int32_t CurrentWinStreakPoint() const { return _saveData.currentWinStreakPoint; }
    void SetCurrentWinStreakPoint(int32_t value);
    int32_t CurrentWinStreakReward() const { return _saveData.currentWinStreakReward; }
    void SetCurrentWinStreakReward(int32_t value);
    // The banked points and the points of the next milestone (of the last one once past it).
    void GetProgress(int32_t& progress, int32_t& target) const;
    std::vector<RewardData> GetMilestoneRewardsByIndex(int32_t index) const;
    // Receives every milestone the points reach, grants their rewards (source "win_treak") and
    // merges them into `list`; false when none was reached.
    bool TryReceiveWinTreakReward(std::vector<RewardData>& list);
    void ResetIfFull();
    void InvokeOnReceiveWinStreakRewardEvent() { OnReceiveWinStreakReward.Invoke(); }

    WinStreakConfigSO& Config() { return _config; }
    const SaveData& saveData() const { return _saveData; }

    void SetData(const std::string& data) override;
    void ImportData(const std::string& data) override;

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;

private:
    void KeepIndexInTable();

    WinStreakConfigSO _config;
    bool _isInit = false;
};
