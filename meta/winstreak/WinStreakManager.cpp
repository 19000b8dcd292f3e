/*
 * Banks win points and pays out milestones from one saved record: the points and the place of the
 * next milestone. TryReceiveWinTreakReward repeats the model's ReceiveNext until the points fall
 * short, granting each milestone to the user and merging it into the caller's list. Saved data may
 * arrive before or after Init, so both paths check the saved place against the table.
 */
#include "meta/winstreak/WinStreakManager.h"

#include "gameplay/core/Define.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

bool WinStreakModel::ReceiveNext(WinStreakSaveData& record, const WinStreakConfigSO& table,
                                 std::vector<RewardData>& rewards) {
    const WinStreakMilestoneData* milestone =
        table.GetWinStreakMilestoneDataByIndex(record.currentWinStreakReward);
    // There is no milestone for a negative place, a place past the end or an empty table.
    if (!milestone || record.currentWinStreakPoint < milestone->pointRequire) return false;
    rewards.clear();
    for (const RewardData& reward : milestone->rewards) rewards.push_back(reward.Coppy());
    record.currentWinStreakReward += 1;
    record.currentWinStreakPoint -= milestone->pointRequire;
    // With requirements 3 and 5 and 9 points at place 0, the first call leaves 6 points at place
    // 1. The second pays the last milestone and resets the record, so the 1 point left over is
    // dropped. Accepted requirements are above 0, so zero points also end the caller's loop.
    if (record.currentWinStreakReward >= table.Count()) record = WinStreakSaveData{};
    return true;
}

// The kind alone does not decide: two boosters of different detail stay separate entries, while 5
// coins and 10 coins become one entry of 15.
void WinStreakModel::Merge(std::vector<RewardData>& list, const std::vector<RewardData>& rewards) {
    for (const RewardData& reward : rewards) {
        bool merged = false;
        for (RewardData& entry : list) {
            if (entry.rewardType == reward.rewardType && entry.DetailType() == reward.DetailType()) {
                entry.amount += reward.amount;
                merged = true;
                break;
            }
        }
        if (!merged) list.push_back(reward.Coppy());
    }
}

void WinStreakManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void WinStreakManager::SetData(const std::string& data) {
    PlayfabRecord::SetData(data);
    // Empty data counts as a change, so the record as it stands after the base call is marked too.
    if (data.empty()) MarkDataChanged();
    KeepIndexInTable();
}

void WinStreakManager::ImportData(const std::string& data) {
    PlayfabRecord::ImportData(data);
    KeepIndexInTable();
}

void WinStreakManager::Init() {
    // Rows that are already present are kept and not read again. After a failed read the setup
    // still goes on, with an empty table.
    if (_config.Datas().empty() && !_config.Load(WinStreakConfigSO::PATH))
        engine::Log::Error(std::string("[WinStreakManager] ") + WinStreakConfigSO::PATH +
                           " could not be read; the win streak pays nothing");
    _config.Init();
    // Must be set before the check below, which does nothing while the flag is false; a place
    // loaded earlier is checked here for the first time.
    _isInit = true;
    KeepIndexInTable();
}

void WinStreakManager::KeepIndexInTable() {
    // Before Init the table holds no checked rows, and a valid saved place could be taken for a
    // missing one and reset.
    if (!_isInit) return;
    const int32_t index = _saveData.currentWinStreakReward;
    if (index >= 0 && index < _config.Count()) return;
    if (index == 0) return;  // an empty table: nothing to move to
    engine::Log::Warning("[WinStreakManager] The saved milestone " + std::to_string(index) +
                         " is not in the table; the streak goes on from the first one");
    SetCurrentWinStreakReward(0);
}

void WinStreakManager::AddWinStreakPoint(int32_t points) {
    _saveData.currentWinStreakPoint += points;
    MarkDataChanged();
}

void WinStreakManager::SetCurrentWinStreakPoint(int32_t value) {
    // An equal value returns early, so an unchanged record is not marked for saving.
    if (value == _saveData.currentWinStreakPoint) return;
    _saveData.currentWinStreakPoint = value;
    MarkDataChanged();
}

void WinStreakManager::SetCurrentWinStreakReward(int32_t value) {
    if (value == _saveData.currentWinStreakReward) return;
    _saveData.currentWinStreakReward = value;
    MarkDataChanged();
}

void WinStreakManager::GetProgress(int32_t& progress, int32_t& target) const {
    progress = _saveData.currentWinStreakPoint;
    target = 0;
    const int32_t count = _config.Count();
    if (count == 0) return;
    // With 4 milestones, a place of 4 shows the one at place 3. A negative place finds no row and
    // leaves the target at 0.
    const int32_t index =
        _saveData.currentWinStreakReward >= count ? count - 1 : _saveData.currentWinStreakReward;
    if (const WinStreakMilestoneData* milestone = _config.GetWinStreakMilestoneDataByIndex(index))
        target = milestone->pointRequire;
}

std::vector<RewardData> WinStreakManager::GetMilestoneRewardsByIndex(int32_t index) const {
    const WinStreakMilestoneData* milestone = _config.GetWinStreakMilestoneDataByIndex(index);
    return milestone ? milestone->rewards : std::vector<RewardData>{};
}

bool WinStreakManager::TryReceiveWinTreakReward(std::vector<RewardData>& list) {
    bool received = false;
    std::vector<RewardData> granted;
    // ReceiveNext refills `granted` on each success, so a pass grants its own milestone only.
    // `list` is never cleared here: entries the caller already had stay and are added to.
    while (WinStreakModel::ReceiveNext(_saveData, _config, granted)) {
        received = true;
        MarkDataChanged();
        if (UserData* user = UserData::I()) user->AddItems(granted, Define::WhereToLog::WIN_TREAK);
        WinStreakModel::Merge(list, granted);
    }
    return received;
}

void WinStreakManager::ResetIfFull() {
    // An empty table has a count of 0, so place 0 counts as full there and the banked points are
    // cleared.
    if (_saveData.currentWinStreakReward < _config.Count()) return;
    SetCurrentWinStreakReward(0);
    SetCurrentWinStreakPoint(0);
}
