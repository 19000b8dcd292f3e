#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"

class ComboConfig;

// Counts matches made in quick succession. Each match raises the combo and starts a cooldown whose
// length the combo table gives for the new value (3 s without a row); the cooldown counts down in
// whole seconds of game time and the combo falls back to 0 when it runs out. The cooldown stands
// still while paused.
class ComboManager : public molvane::SingletonMono<ComboManager> {
public:
    // (combo, remaining cooldown), whenever either is announced.
    static inline engine::Event<int32_t, float> OnCurComboChanged;
    // Whether the cooldown stands still (while the combo's lesson waits for the player).
    static inline engine::Event<bool> OnCooldownPaused;

    // Raises the combo and restarts the cooldown; returns the combo standing afterwards (0 when the
    // cooldown was 0 or less and the combo ended at once).
    int32_t StartCombo(int32_t comboValue);
    void ResetCombo();
    void PlaySoundCombo(int32_t combo);
    void PlayHapticCombo(int32_t combo);

    int32_t CurrentCombo() const { return _currentCombo; }
    void SetCurrentCombo(int32_t combo) { _currentCombo = combo; }
    float CurrentCooldown() const { return _currentCooldown; }
    // Holds the cooldown (and the bar that shows it) where it is, or lets it run on.
    void SetCooldownPaused(bool paused);
    bool IsCooldownPaused() const { return _cooldownPaused; }

    // The table the cooldowns come from (the game manager's, unless set).
    void SetComboConfig(const ComboConfig* config) { _config = config; }

    // The sound of a combo value, or null for none.
    static const char* ComboSound(int32_t combo);

    bool WantsUpdate() const override { return false; }

private:
    static engine::Routine CRComboCountdown(ComboManager* self);
    const ComboConfig* Config() const;

    engine::RoutineHandle _coroutine;
    int32_t _currentCombo = 0;
    float _currentCooldown = 0;
    bool _cooldownPaused = false;
    // Game time spent paused, for the countdown to add to its second.
    double PausedSeconds() const;
    double _pausedTotal = 0;
    double _pausedSince = 0;
    const ComboConfig* _config = nullptr;
};
