/*
 * Connects the screens to the running game by looking up a manager singleton or a port at the time
 * of the call and forwarding to it. Calls on the profile, level, timer, points and combo test for
 * their manager first, so with none a read gives a plain default and a write does nothing.
 * Boosters and reward types arrive as plain integers and are cast to the game's enums here.
 * Rewards pass through ToRewardData on their way to Utilities, and the ad calls still run their
 * callback when there is no ad service.
 */
#include "gameplay/screens/GameScreenServices.h"

#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/level/WinPopupManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/rewards/RewardData.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {
// The cast checks no range, so the number must already be a BoosterType value; ToRewardData tests
// its number before coming here.
BoosterType Booster(int booster) {
    return static_cast<BoosterType>(booster);
}
}  // namespace

int GameScreenServices::UserCoin() const {
    return UserData::I() ? UserData::I()->Coin() : 0;
}
// Without a profile the stage is 1, not 0, the same default as CurrentLevel.
int GameScreenServices::Stage() const {
    return UserData::I() ? UserData::I()->Stage() : 1;
}
int GameScreenServices::FreeGiftAdsCount() const {
    return UserData::I() ? UserData::I()->FreeGiftAdsCount() : 0;
}
void GameScreenServices::SetFreeGiftAdsCount(int value) {
    if (UserData* user = UserData::I()) user->SetFreeGiftAdsCount(value);
}
void GameScreenServices::AddCoin(int amount, const std::string& where) {
    if (UserData* user = UserData::I()) user->AddCoin(amount, where);
}
int GameScreenServices::GetBoosterTypeAmount(int booster) const {
    return UserData::I() ? UserData::I()->GetBoosterTypeAmount(Booster(booster)) : 0;
}
void GameScreenServices::ModifyBoosterTypeAmount(int booster, int amount) {
    if (UserData* user = UserData::I()) user->ModifyBoosterTypeAmount(Booster(booster), amount);
}
// Empty in two cases: there is no booster manager, or its config has no row for this booster. A
// caller can so tell an unknown level from a level of 0.
std::optional<int> GameScreenServices::BoosterUnlockLevel(int booster) const {
    const BoosterManager* boosters = BoosterManager::I();
    const BoosterData* row = boosters ? boosters->Config().GetBoosterData(Booster(booster)) : nullptr;
    return row ? std::optional<int>(row->unlockLevel) : std::nullopt;
}
// Wraps the reward in a list of one, so a single item is converted and granted by the same path as
// a whole list.
void GameScreenServices::AddItem(const RewardPopupItem& reward, const std::string& where) {
    UpdateRewardToUserData({reward}, where);
}

int GameScreenServices::CurrentLevel() const {
    return LevelManager::I() ? LevelManager::I()->CurrentLevel() : 1;
}
int GameScreenServices::RetryLeft() const {
    return LevelManager::I() ? LevelManager::I()->RetryLeft() : 0;
}
void GameScreenServices::SetRetryLeft(int value) {
    if (LevelManager* levels = LevelManager::I()) levels->SetRetryLeft(value);
}
float GameScreenServices::CurrentTime() const {
    return TimeManager::I() ? TimeManager::I()->GetCurrentTime() : 0;
}
int GameScreenServices::CurrentPoint() const {
    return PointManager::I() ? PointManager::I()->GetCurrentPoint() : 0;
}
void GameScreenServices::StartTimer(float seconds) {
    if (TimeManager* timer = TimeManager::I()) timer->StartTimer(seconds);
}
void GameScreenServices::StartLevel(int level) {
    if (GameManager* game = GameManager::I()) game->StartLevel(level);
}
void GameScreenServices::RetryLevel() {
    if (LevelManager* levels = LevelManager::I()) levels->RetryLevel();
}
// The reason is fixed to TimeUp, the one LostOnTime compares with.
void GameScreenServices::Lose() {
    if (GameManager* game = GameManager::I()) game->Lose(ELoseReason::TimeUp);
}
bool GameScreenServices::LostOnTime() const {
    // Asks whether the singleton is alive before fetching it; with no game the answer is false.
    const GameManager* game = GameManager::IsSingletonAlive() ? GameManager::I() : nullptr;
    return game && game->LoseReason() == ELoseReason::TimeUp;
}
int GameScreenServices::CurrentCombo() const {
    return ComboManager::I() ? ComboManager::I()->CurrentCombo() : 0;
}

void GameScreenServices::ActiveBooster(int booster) {
    if (BoosterManager* boosters = BoosterManager::I()) boosters->ActiveBooster(Booster(booster), false);
}
void GameScreenServices::DisableBoosters() {
    if (BoosterManager* boosters = BoosterManager::I()) boosters->DisableBoosters();
}
bool GameScreenServices::CanShowTutorialBooster() const {
    return TutorialManager::I()->CanShowTutorialBooster();
}

int GameScreenServices::WinChestProgress() const {
    return UserData::I() ? UserData::I()->WinChestProgress() : 0;
}
void GameScreenServices::ModifyWinChestProgress(int delta) {
    if (UserData* user = UserData::I()) user->ModifyWinChestProgress(delta);
}
bool GameScreenServices::IsUsingStarAdder() const {
    return BoosterManager::I() && BoosterManager::I()->IsUsingStarAdder();
}

// Only booster numbers 0 to 9 are cast; with -1, for example, RewardData keeps its default
// booster. The theme and piece are copied for JigsawPieces alone, so on other reward types
// whatever the item holds there is dropped.
RewardData GameScreenServices::ToRewardData(const RewardPopupItem& reward) {
    RewardData data;
    data.rewardType = static_cast<RewardType>(reward.rewardType);
    if (reward.booster >= 0 && reward.booster < 10) data.booster = Booster(reward.booster);
    data.icon = reward.icon;
    data.amount = reward.amount;
    if (data.rewardType == RewardType::JigsawPieces) {
        data.idTheme = reward.idTheme;
        data.idPieceNumber = reward.idPieceNumber;
    }
    return data;
}

// The way back copies the theme and piece for all reward types, with a missing theme turned into
// an empty string because the popup item has no optional there.
RewardPopupItem GameScreenServices::FromRewardData(const RewardData& reward) {
    RewardPopupItem item;
    item.rewardType = static_cast<int32_t>(reward.rewardType);
    item.booster = static_cast<int32_t>(reward.booster);
    item.icon = reward.icon;
    item.amount = reward.amount;
    item.idTheme = reward.idTheme.value_or("");
    item.idPieceNumber = reward.idPieceNumber;
    return item;
}

// Copies the entries into plain rows in the service's own order, without sorting. The last field
// is true for the row whose id equals PLAYER_ID, which lets a screen pick out the player. With no
// leaderboard service the list is empty.
std::vector<ScreenServices::LeaderboardEntry> GameScreenServices::LeaderboardData() const {
    std::vector<LeaderboardEntry> rows;
    auto* leaderboard = Port<ILeaderboardManager>();
    if (!leaderboard) return rows;
    const auto& entries = leaderboard->LeaderboardData();
    rows.reserve(entries.size());
    for (const auto& entry : entries)
        rows.push_back(
            {entry->displayName, entry->level, entry->star, entry->id == LeaderboardItemData::PLAYER_ID});
    return rows;
}

// Adds to the star count in the leaderboard's own player entry, so a later LeaderboardData call
// reads the raised number from that entry. Without a service or a player entry nothing happens.
void GameScreenServices::AddPlayerLeaderboardStars(int stars) {
    auto* leaderboard = Port<ILeaderboardManager>();
    if (LeaderboardItemData* player = leaderboard ? leaderboard->GetPlayerLeaderboardItemModel() : nullptr)
        player->star += stars;
}

std::optional<std::pair<std::string, int>> GameScreenServices::UnlockRandomThemePiece() {
    auto* themes = Port<IThemeManager>();
    if (!themes) return std::nullopt;
    auto piece = themes->UnlockRandomThemePiece();
    // The service reports no piece by a pair whose first part is empty; it becomes nullopt here,
    // so callers have one case to test for both a missing service and no piece.
    if (piece.first.empty()) return std::nullopt;
    return piece;
}

// Converts the whole list first and keeps its order, then hands it to Utilities in one call.
void GameScreenServices::UpdateRewardToUserData(const std::vector<RewardPopupItem>& rewards,
                                                const std::string& where) {
    std::vector<RewardData> data;
    for (const RewardPopupItem& reward : rewards) data.push_back(ToRewardData(reward));
    Utilities::UpdateRewardToUserData(data, where);
}

void GameScreenServices::ClaimReward(int multiplier, std::function<void(int)> onClaimed) {
    if (WinPopupManager* win = WinPopupManager::I()) {
        // The wrapper gives the manager a callable even when onClaimed is empty; the coin count is
        // then simply dropped.
        win->ClaimReward(multiplier, [onClaimed](int32_t coins) {
            if (onClaimed) onClaimed(coins);
        });
        return;
    }
    // With no win popup manager the base class handles the claim, with the same multiplier and
    // callback.
    ScreenServices::ClaimReward(multiplier, std::move(onClaimed));
}

// Goes through the BackHome hook; while that is unset the call does nothing.
void GameScreenServices::BackToHomeMenu(molvane::BaseUIView* caller) {
    if (BackHome) BackHome(caller);
}

void GameScreenServices::ShowReward(Action onClosed, const std::string& placement) {
    // With no ad service, the rewarded offer answers at once, as the ad layer does before its
    // network has started.
    if (auto* ads = Port<IGameAds>()) {
        ads->ShowReward(std::move(onClosed), placement);
        // This return matters: the callback has been moved into the service, so the fallback below
        // must not go on to use it.
        return;
    }
    if (onClosed) onClosed();
}

// As with ShowReward, a missing ad service means onClosed runs at once, before this call returns,
// so a caller that continues from onClosed isn't left waiting.
void GameScreenServices::ShowInterstitial(Action onClosed, const std::string& placement) {
    if (auto* ads = Port<IGameAds>()) {
        ads->ShowInterstitial(std::move(onClosed), placement);
        return;
    }
    if (onClosed) onClosed();
}

// With no Christmas event service registered the tutorial counts as not ready.
bool GameScreenServices::IsReadyShowChristmasTutorial() const {
    const auto* christmas = Port<IChristmasEventManager>();
    return christmas && christmas->IsReadyShowTutorial();
}
