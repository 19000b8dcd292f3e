/*
 * Runs the freeze as a coroutine on the manager; its handle doubles as the active flag, which
 * Activate sets and Disable or the routine's end clears.
 */
#include "gameplay/boosters/FreezeBooster.h"

#include "gameplay/board/GameData.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/ILevelCountdown.h"

void FreezeBooster::Activate(bool isFree) {
    if (IsActive()) return;
    if (!isFree) _manager.Spend(Type());
    _crActive = _manager.StartCoroutine(CRActive(this));
}

void FreezeBooster::Disable() {
    if (!IsActive()) return;
    _manager.StopCoroutine(_crActive);
    _crActive = {};
}

engine::Task<void> FreezeBooster::CRActive(FreezeBooster* self) {
    if (ILevelCountdown* countdown = self->_manager.Countdown()) countdown->SetPaused(true);
    co_await engine::Wait(GameData::FREEZE_BOOSTER_TIME);
    // Cleared before the event, so a listener already sees the freeze as over and can start
    // another.
    self->_crActive = {};
    if (ILevelCountdown* countdown = self->_manager.Countdown()) countdown->SetPaused(false);
    OnEndFreeze.Invoke();
}
