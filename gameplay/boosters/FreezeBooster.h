#pragma once

#include "engine/core/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "gameplay/boosters/IBooster.h"

class BoosterManager;

// Stops the countdown for FREEZE_BOOSTER_TIME seconds of game time (a wait that stands still at
// time scale 0). A Freeze used while one runs does nothing, and spends nothing.
class FreezeBooster : public IBooster {
public:
    // The freeze ran out (not raised when it was stopped).
    static inline engine::Event<> OnEndFreeze;

    explicit FreezeBooster(BoosterManager& manager) : _manager(manager) {}
    BoosterType Type() const override { return BoosterType::Freeze; }
    void Activate(bool isFree) override;
    // Stops a running freeze; the countdown's pause flag stays as it is.
    void Disable();
    bool IsActive() const { return _crActive.IsRunning(); }

private:
    static engine::Task<void> CRActive(FreezeBooster* self);

    BoosterManager& _manager;
    engine::RoutineHandle _crActive;
};
