/*
 * Keeps the haptics setting in the saved record, plays presets while it is on, and tells listeners
 * when it changes or is loaded.
 */
#include "foundation/molvane/haptics/VibrationManager.h"

#include "engine/app/Haptics.h"
#include "engine/core/Log.h"

namespace molvane {

void VibrationManager::SetStatus(bool value) {
    if (value == _saveData.status) return;
    _saveData.status = value;
    MarkDataChanged();
    if (OnStatusChanged.HasListeners()) OnStatusChanged.Invoke(value);
}

void VibrationManager::Haptic(EHapticType type, bool, bool, engine::Component*, int) {
    if (!_saveData.status) return;
    // The enum's number goes straight to the engine, so renumbering EHapticType would change which
    // preset plays.
    engine::Haptics::Play(static_cast<int>(type));
}

void VibrationManager::TransientHaptic(float, float, bool, engine::Component*, int) {}

void VibrationManager::OnDataLoaded() {
    if (OnStatusChanged.HasListeners()) OnStatusChanged.Invoke(_saveData.status);
}

}  // namespace molvane
