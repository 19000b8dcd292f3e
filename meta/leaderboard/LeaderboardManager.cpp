/*
 * Builds the leaderboard from the rival table and the profile, and sorts it when it is read. Awake
 * loads the table, Init turns it into entries and adds the player, and LeaderboardData ranks them.
 */
#include "meta/leaderboard/LeaderboardManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/profile/UserData.h"

void LeaderboardManager::Awake() {
    PortSingleton::Awake();
    if (!_config.Load(LeaderboardConfigSO::PATH))
        engine::Log::Error(std::string("[LeaderboardManager] ") + LeaderboardConfigSO::PATH +
                           " is missing; the leaderboard holds only the player");
}

void LeaderboardManager::Init() {
    _config.Init();
    _leaderboardData.clear();
    // The entries are copies, so changing one leaves the table's row as it was.
    for (const LeaderboardItemData& row : _config.LeaderboardDataDic())
        _leaderboardData.push_back(std::make_shared<LeaderboardItemData>(row));
    // The player gets an entry even without a profile, then with default values.
    auto player = std::make_shared<LeaderboardItemData>();
    player->id = LeaderboardItemData::PLAYER_ID;
    if (const UserData* user = UserData::I()) {
        player->displayName = user->DisplayName().value_or("");
        player->star = user->Star();
        player->level = user->Stage();
    }
    _leaderboardData.push_back(std::move(player));
}

const std::vector<std::shared_ptr<LeaderboardItemData>>& LeaderboardManager::LeaderboardData() {
    // Sorting on each read picks up changed stars. Equal stars keep their order, so the player,
    // added last, first ranks below rivals with the same count.
    std::stable_sort(_leaderboardData.begin(), _leaderboardData.end(),
                     [](const auto& a, const auto& b) { return a->star > b->star; });
    return _leaderboardData;
}

LeaderboardItemData* LeaderboardManager::GetPlayerLeaderboardItemModel() {
    for (const auto& entry : _leaderboardData)
        if (entry->id == LeaderboardItemData::PLAYER_ID) return entry.get();
    return nullptr;
}
