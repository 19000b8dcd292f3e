#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"
#include "gameplay/rewards/RewardData.h"
#include "meta/events/DuckRaceBotConfigSO.h"
#include "meta/events/DuckRaceModel.h"
#include "meta/events/DuckRaceRewardConfigSO.h"

// The duck race, a repeating 12-hour race of the player against four bots to 5 points, unlocked at
// stage 15: each level won while the race runs moves the player's duck one step, a loss, a retry
// or leaving a level sends an unfinished duck back to the start, and the bots roll for points at
// their own intervals. The race advances only when its button or its screen asks; the first three
// to finish take the rank rewards. The rules are DuckRaceModel's; this keeps the record, reads the
// device clock and raises the state event.
class DuckRaceEventManager : public PortSingleton<DuckRaceEventManager, IDuckRaceEventManager>,
                             public molvane::SaveableRecord<DuckRaceSaveData> {
public:
    using SaveData = DuckRaceSaveData;
    using BotSaveData = DuckRaceBotSaveData;

    static constexpr int32_t MAX_SCORE = DuckRaceModel::MAX_SCORE;
    static constexpr int32_t UNLOCK_EVENT_LEVEL = DuckRaceModel::UNLOCK_EVENT_LEVEL;
    static constexpr int64_t EVENT_TIME = DuckRaceModel::EVENT_TIME;
    static constexpr const char* USER_ID = DuckRaceModel::USER_ID;
    static constexpr const char* REWARD_SOURCE = "duck_race_event";

    // Raised by every set of the state, with the new state (also when it did not change).
    static inline engine::Event<EDuckRaceEventState> OnDuckRaceEventStateChanged;

    DuckRaceEventManager() : SaveableRecord("DuckRaceEventManager") {}

    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // Builds the tables' indexes; once at start-up.
    void Init() override;
    // The tables (read from data/ when the manager wakes; tests set their own rows and call Init).
    DuckRaceBotConfigSO& BotConfig() { return _botConfig; }
    DuckRaceRewardConfigSO& RewardConfig() { return _rewardConfig; }
    // The race's chance (the engine's generators unless a test sets its own; null restores them).
    void SetDice(DuckRaceDice* dice) { _dice = dice ? dice : &_engineDice; }
    // The device's current time as Unix seconds.
    static int64_t CurrentEpochTimeInSecond();

    bool IsEventUnlock() const;
    EDuckRaceEventState State() const { return _saveData.state; }
    void SetState(EDuckRaceEventState state);
    bool IsReadyState() const { return _saveData.state == EDuckRaceEventState::Ready; }
    bool IsRunningState() const override { return _saveData.state == EDuckRaceEventState::Running; }
    bool IsFinishedState() const { return _saveData.state == EDuckRaceEventState::Finish; }

    void StartRace();
    // Rolls the bots, ranks the racers, and finishes the race when its time is up or the first
    // three have 5 points.
    void HandleRunningState();
    // A finished race goes back to Ready once its 12 hours are over.
    void HandleFinishedState();

    int32_t CurScore() const override { return _saveData.curScore; }
    // Final once at 5; reaching 5 stamps the finish time; re-ranks.
    void SetCurScore(int32_t score) override;
    void ResetScore() override;
    static bool IsMaxScore(int32_t score) { return DuckRaceModel::IsMaxScore(score); }
    int32_t CurRank() const { return _saveData.curRank; }
    void SetCurRank(int32_t rank);
    const std::vector<std::string>& SortedDuckRank() const { return _model.SortedDuckRank(); }
    void SetSortedDuckRank(std::vector<std::string> rank) { _model.SetSortedDuckRank(std::move(rank)); }

    int64_t GetRacingTimeLeft() const { return _model.GetRacingTimeLeft(CurrentEpochTimeInSecond()); }
    int64_t RaceTimePassed() const { return _model.RaceTimePassed(CurrentEpochTimeInSecond()); }
    bool HaveReceivedReward() const { return _model.HaveReceivedReward(CurrentEpochTimeInSecond()); }
    // Pays the reward of the player's rank once per race while its 12 hours last ("duck_race_event"),
    // then hands the granted rewards to the callback (which may be empty).
    void TryClaimPreviousRaceReward(std::function<void(const std::vector<RewardData>&)> onClaimComplete);

    const std::vector<BotSaveData>& GetCurBotDatas() const { return _saveData.bots; }
    int32_t GetBotScore(const std::string& botId) const { return _model.BotScore(botId); }
    const BotSaveData* GetBotSaveData(const std::string& botId) const { return _model.GetBotSaveData(botId); }
    std::vector<RewardData> GetRankRewards(int32_t rank) const;
    static float GetLaneDistanceCovered(float score) { return DuckRaceModel::GetLaneDistanceCovered(score); }
    bool IsUserInTop3() const { return _model.IsUserInTop3(); }
    bool IsTop3Determined() const { return _model.IsTop3Determined(); }
    static bool IsUserId(const std::string& id) { return DuckRaceModel::IsUserId(id); }

    const SaveData& saveData() const { return _saveData; }

protected:
    void OnDataLoaded() override;

private:
    // Takes the model's changes into the save.
    void Sync();

    DuckRaceBotConfigSO _botConfig;
    DuckRaceRewardConfigSO _rewardConfig;
    DuckRaceModel _model{_saveData, _botConfig, _rewardConfig};
    EngineDuckRaceDice _engineDice;
    DuckRaceDice* _dice = &_engineDice;
};
