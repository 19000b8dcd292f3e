#pragma once

#include <memory>
#include <vector>

#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/PortSingleton.h"
#include "meta/leaderboard/LeaderboardConfigSO.h"

// The local leaderboard: the authored rivals and the player's own entry, ranked by stars. Nothing
// of it is saved; each run builds it again from the table and the profile.
class LeaderboardManager : public PortSingleton<LeaderboardManager, ILeaderboardManager> {
public:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

    void Init() override;
    const std::vector<std::shared_ptr<LeaderboardItemData>>& LeaderboardData() override;
    LeaderboardItemData* GetPlayerLeaderboardItemModel() override;

    // The rival table (read from data/ when the manager wakes; tests set their own rows).
    LeaderboardConfigSO& Config() { return _config; }

private:
    LeaderboardConfigSO _config;
    std::vector<std::shared_ptr<LeaderboardItemData>> _leaderboardData;
};
