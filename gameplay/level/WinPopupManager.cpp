/*
 * Works out what a won level pays and hands it to the profile and the meta ports. The same star
 * count serves the payout kept at the win and the claim, so both follow the Star Adder's state
 * when they run.
 */
#include "gameplay/level/WinPopupManager.h"

#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/PointManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"

namespace {

// The level's points as stars, doubled while the Star Adder is in use.
int32_t WonStars() {
    const int32_t points = PointManager::I()->GetCurrentPoint();
    BoosterManager* boosters = BoosterManager::I();
    return boosters && boosters->IsUsingStarAdder() ? points * BoosterManager::STAR_ADDER_MULTIPLY : points;
}

}  // namespace

void WinPopupManager::KeepUnclaimedPayout() {
    if (UserData* user = UserData::I()) user->KeepUnclaimedWin(Define::WIN_LEVEL_COIN_REWARD, WonStars());
}

void WinPopupManager::ClaimReward(int32_t multiplier, std::function<void(int32_t)> callback) {
    const int32_t coins = multiplier * Define::WIN_LEVEL_COIN_REWARD;
    // Taken before the Star Adder is switched off below, or the doubling would be lost. The
    // multiplier applies to the coins alone: 2 doubles them and leaves the stars as they are.
    const int32_t stars = WonStars();
    if (BoosterManager* boosters = BoosterManager::I(); boosters && boosters->IsUsingStarAdder())
        boosters->SetIsUsingStarAdder(false);
    const char* source =
        multiplier == 1 ? Define::WhereToLog::WIN_CLAIM_NORMAL : Define::WhereToLog::WIN_CLAIM_ADS;
    if (UserData* user = UserData::I()) {
        // The kept payout is dropped as the real one is added, so the next start does not pay it
        // again.
        user->ClearUnclaimedWin();
        user->AddCoin(coins, source);
        user->AddStar(stars, source);
    }
    if (stars != 0) {
        if (auto* streak = Port<IWinStreakManager>()) streak->AddWinStreakPoint(stars);
    }
    if (auto* spin = Port<ISpinWheelManager>()) spin->AddAccumulatedPoint(1);
    if (callback) callback(coins);
}
