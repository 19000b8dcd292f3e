/*
 * Joins the race model to the device clock, the dice, the save and the state event. A call that
 * changes the race hands the current time to the model, and Sync then turns the model's changed
 * flag into a mark on the save. A change of state comes after that, so listeners find the new race
 * data in place; the race screen calls back into this class from that event.
 */
#include "meta/events/DuckRaceEventManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"

void DuckRaceEventManager::Awake() {
    PortSingleton::Awake();
    // The result can be dropped: a missing or short table logs its own error and leaves no rows.
    _botConfig.LoadTable(DuckRaceBotConfigSO::PATH);
    if (!_rewardConfig.Load(DuckRaceRewardConfigSO::PATH))
        engine::Log::Error(std::string("[DuckRaceEventManager] ") + DuckRaceRewardConfigSO::PATH +
                           " is missing; no rank pays a reward");
}

void DuckRaceEventManager::Init() {
    _botConfig.Init();
    _rewardConfig.Init();
}

int64_t DuckRaceEventManager::CurrentEpochTimeInSecond() {
    return engine::DeviceClock::UtcNow().ToUnixSeconds();
}

bool DuckRaceEventManager::IsEventUnlock() const {
    const UserData* user = UserData::I();
    return user && DuckRaceModel::IsEventUnlock(user->Stage());
}

void DuckRaceEventManager::Sync() {
    if (!_model.changed) return;
    _model.changed = false;
    MarkDataChanged();
}

void DuckRaceEventManager::SetState(EDuckRaceEventState state) {
    _saveData.state = state;
    MarkDataChanged();
    // Raised last because listeners read State() and not just the argument.
    OnDuckRaceEventStateChanged.Invoke(state);
}

void DuckRaceEventManager::StartRace() {
    _model.StartRace(CurrentEpochTimeInSecond(), *_dice);
    Sync();
    SetState(EDuckRaceEventState::Running);
}

void DuckRaceEventManager::HandleRunningState() {
    const bool over = _model.HandleRunningState(CurrentEpochTimeInSecond(), *_dice);
    Sync();
    if (over) SetState(EDuckRaceEventState::Finish);
}

void DuckRaceEventManager::HandleFinishedState() {
    if (_model.CanReturnToReady(CurrentEpochTimeInSecond())) SetState(EDuckRaceEventState::Ready);
}

void DuckRaceEventManager::SetCurScore(int32_t score) {
    _model.SetCurScore(score, CurrentEpochTimeInSecond());
    Sync();
}

void DuckRaceEventManager::ResetScore() {
    _model.ResetScore(CurrentEpochTimeInSecond());
    Sync();
}

void DuckRaceEventManager::SetCurRank(int32_t rank) {
    _saveData.curRank = rank;
    MarkDataChanged();
}

void DuckRaceEventManager::TryClaimPreviousRaceReward(
    std::function<void(const std::vector<RewardData>&)> onClaimComplete) {
    const DuckRaceRewardData* row = _model.ClaimReward(CurrentEpochTimeInSecond());
    // Runs even when no row comes back, so that whatever the attempt changed in the model reaches
    // the save.
    Sync();
    if (!row) return;
    // A copy, so that the payout and the callback do not depend on the row staying where it is.
    const std::vector<RewardData> rewards = row->rewards;
    Utilities::UpdateRewardToUserData(rewards, REWARD_SOURCE);
    if (onClaimComplete) onClaimComplete(rewards);
}

std::vector<RewardData> DuckRaceEventManager::GetRankRewards(int32_t rank) const {
    // Rows are keyed by the rank as decimal text, so rank 1 looks up "1".
    const DuckRaceRewardData* row = _rewardConfig.GetRewardData(std::to_string(rank));
    return row ? row->rewards : std::vector<RewardData>{};
}

void DuckRaceEventManager::OnDataLoaded() {
    _model.SetSortedDuckRank({});
}
