/*
 * Carries out the boosters chosen before a level, each by one call to the booster manager, the
 * countdown or the grid manager. None of them touches the stock here.
 */
#include "gameplay/boosters/LevelStartBoosters.h"

#include "engine/core/Random.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/ILevelCountdown.h"

void StarAdderBooster::Activate(bool) {
    _manager.SetIsUsingStarAdder(true);
}

void ExtraTimeBooster::Activate(bool) {
    // Without a countdown the booster does nothing.
    if (ILevelCountdown* countdown = _manager.Countdown()) countdown->AddTime(EXTRA_TIME_ADD);
}

void RevealBooster::Activate(bool) {
    GridUnitManager::I()->ShowNextSetGridLimited();
}

void KeyBooster::Activate(bool) {
    engine::SystemRandom random;
    GridUnitManager::I()->UnlockRandomLockedGrid(random);
}

void BoxAdderBooster::Activate(bool) {
    engine::SystemRandom random;
    GridUnitManager::I()->TransformRandomNoneGrid(random);
}
