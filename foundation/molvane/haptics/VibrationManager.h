#pragma once

#include <string>

#include "engine/core/Event.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"

namespace molvane {

// The player's haptics setting as saved under "VibrationManager".
struct VibrationSaveData {
    bool status = true;
};
MOLVANE_SAVE_RECORD(VibrationSaveData, status)

// Short haptic feedback through the device's presets, and the player's haptics on/off setting,
// saved under "VibrationManager". While the setting is off every request is ignored.
class VibrationManager : public SingletonMono<VibrationManager>, public SaveableRecord<VibrationSaveData> {
public:
    using SaveData = VibrationSaveData;

    VibrationManager() : SaveableRecord("VibrationManager") {}

    enum class EHapticType {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
        None = 9,
    };

    static inline engine::Event<bool> OnStatusChanged;

    bool Status() const { return _saveData.status; }
    void SetStatus(bool value);

    void Haptic(EHapticType type, bool defaultToRegularVibrate = false, bool alsoRumble = false,
                engine::Component* host = nullptr, int controllerID = -1);
    void TransientHaptic(float intensity, float sharpness, bool alsoRumble = false,
                         engine::Component* host = nullptr, int controllerID = -1);

    bool WantsUpdate() const override { return false; }

protected:
    // The saved setting was loaded: listeners hear it.
    void OnDataLoaded() override;
};

}  // namespace molvane
