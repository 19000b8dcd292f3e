/*
 * Adds each match to a running combo, looks up the cooldown for the new total and replaces the
 * countdown routine with a fresh one. The routine and ResetCombo both bring the combo to 0 and
 * announce it through the same static event. Pausing does not stop the routine: it only records
 * paused time, which the routine adds to its deadline.
 */
#include "gameplay/level/ComboManager.h"

#include "engine/time/Time.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/ComboConfig.h"
#include "gameplay/level/GameManager.h"

const ComboConfig* ComboManager::Config() const {
    if (_config) return _config;
    GameManager* game = GameManager::I();
    return game ? &game->ComboConfig() : nullptr;
}

int32_t ComboManager::StartCombo(int32_t comboValue) {
    _currentCombo += comboValue;
    const ComboConfig* config = Config();
    const float combo = static_cast<float>(_currentCombo);
    _currentCooldown = config ? config->CooldownOf(combo) : ComboConfig::DEFAULT_COOLDOWN;
    PlaySoundCombo(_currentCombo);
    PlayHapticCombo(_currentCombo);
    OnCurComboChanged.Invoke(_currentCombo, _currentCooldown);
    // The old countdown has to stop first, or two routines would take seconds off the same field.
    if (_coroutine.IsRunning()) StopCoroutine(_coroutine);
    _coroutine = StartCoroutine(CRComboCountdown(this));
    return _currentCombo;
}

void ComboManager::SetCooldownPaused(bool paused) {
    // A repeated call must change nothing: a second pause would move _pausedSince and lose time, a
    // second resume would add the same stretch twice.
    if (_cooldownPaused == paused) return;
    const double now = engine::Time::timeAsDouble();
    if (paused)
        _pausedSince = now;
    else
        _pausedTotal += now - _pausedSince;
    _cooldownPaused = paused;
    OnCooldownPaused.Invoke(paused);
}

double ComboManager::PausedSeconds() const {
    return _pausedTotal + (_cooldownPaused ? engine::Time::timeAsDouble() - _pausedSince : 0.0);
}

// The pause flag stays as it is, so a combo started after a reset during a pause is held too.
void ComboManager::ResetCombo() {
    _currentCombo = 0;
    _currentCooldown = 0;
    if (_coroutine.IsRunning()) StopCoroutine(_coroutine);
    OnCurComboChanged.Invoke(0, 0);
}

const char* ComboManager::ComboSound(int32_t combo) {
    if (combo <= 0) return nullptr;
    if (combo <= 2) return Define::SoundName::SFX_COMBO_1;
    if (combo <= 4) return Define::SoundName::SFX_COMBO_2;
    if (combo <= 6) return Define::SoundName::SFX_COMBO_3;
    if (combo <= 8) return Define::SoundName::SFX_COMBO_4;
    return Define::SoundName::SFX_COMBO_5;
}

void ComboManager::PlaySoundCombo(int32_t combo) {
    const char* sound = ComboSound(combo);
    if (!sound) return;
    if (auto* sounds = molvane::SoundManager::I()) sounds->PlaySFX(sound);
}

void ComboManager::PlayHapticCombo(int32_t combo) {
    auto* haptics = molvane::VibrationManager::I();
    if (!haptics) return;
    using Haptic = molvane::VibrationManager::EHapticType;
    haptics->Haptic(combo <= 4 ? Haptic::MediumImpact : Haptic::SoftImpact);
}

engine::Routine ComboManager::CRComboCountdown(ComboManager* self) {
    while (self->_currentCooldown > 0) {
        OnCurComboChanged.Invoke(self->_currentCombo, self->_currentCooldown);
        // A second of game time, not counting the time the cooldown stood paused.
        const double until = engine::Time::timeAsDouble() + 1.0;
        // Only pauses after this point may count, hence the difference. A second begun at 10 and
        // paused from 10.4 to 12.4 ends at 11 + 2 = 13.
        const double pausedBefore = self->PausedSeconds();
        co_await engine::WaitUntil([self, until, pausedBefore] {
            return !self->_cooldownPaused &&
                   engine::Time::timeAsDouble() + 1e-6 >= until + (self->PausedSeconds() - pausedBefore);
        });
        // A fractional cooldown lasts up to the next whole second: 2.5 goes to 1.5, 0.5 and -0.5,
        // so the last announcement can carry a value below 0.
        self->_currentCooldown -= 1;
    }
    self->_currentCombo = 0;
    OnCurComboChanged.Invoke(0, self->_currentCooldown);
}
