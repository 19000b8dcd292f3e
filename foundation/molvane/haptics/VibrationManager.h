#pragma once

#include <string>

#include "engine/core/Event.h"
#include "foundation/molvane/save/ISaveable.h"
#include "foundation/molvane/singleton/SingletonMono.h"

namespace molvane {

// Short haptic feedback through the device's presets, and the player's haptics on/off setting,
// saved under "VibrationManager". While the setting is off every request is ignored.
class VibrationManager : public SingletonMono<VibrationManager>, public ISaveable {
public:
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

    struct SaveData {
        bool status = true;
    };

    static inline engine::Event<bool> OnStatusChanged;

    bool Status() const { return _saveData.status; }
    void SetStatus(bool value);

    void Haptic(EHapticType type, bool defaultToRegularVibrate = false, bool alsoRumble = false,
                engine::Component* host = nullptr, int controllerID = -1);
    void TransientHaptic(float intensity, float sharpness, bool alsoRumble = false,
                         engine::Component* host = nullptr, int controllerID = -1);

    // ISaveable
    std::string SaveKey() const override { return "VibrationManager"; }
    bool DataChanged() const override { return dataChanged_; }
    void SetDataChanged(bool changed) override { dataChanged_ = changed; }
    nlohmann::ordered_json GetData() const override;
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override {}

    bool WantsUpdate() const override { return false; }

private:
    SaveData _saveData;
    bool dataChanged_ = false;
};

}  // namespace molvane
