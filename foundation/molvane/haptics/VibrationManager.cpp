#include "foundation/molvane/haptics/VibrationManager.h"

#include "engine/app/Haptics.h"
#include "engine/core/Log.h"

namespace molvane {

void VibrationManager::SetStatus(bool value) {
    if (value == _saveData.status) return;
    _saveData.status = value;
    dataChanged_ = true;
    if (OnStatusChanged.HasListeners()) OnStatusChanged.Invoke(value);
}

void VibrationManager::Haptic(EHapticType type, bool, bool, engine::Component*, int) {
    if (!_saveData.status) return;
    engine::Haptics::Play(static_cast<int>(type));
}

void VibrationManager::TransientHaptic(float, float, bool, engine::Component*, int) {}

nlohmann::ordered_json VibrationManager::GetData() const {
    nlohmann::ordered_json j;
    j["status"] = _saveData.status;
    return j;
}

void VibrationManager::SetData(const std::string& data) {
    SaveData record;
    if (!data.empty()) {
        auto j = nlohmann::json::parse(data, nullptr, false);
        if (j.is_object()) {
            if (auto it = j.find("status"); it != j.end() && it->is_boolean())
                record.status = it->get<bool>();
        } else {
            engine::Log::Error("[VibrationManager] The saved settings could not be read; using the defaults");
        }
    }
    _saveData = record;
    if (OnStatusChanged.HasListeners()) OnStatusChanged.Invoke(_saveData.status);
}

}  // namespace molvane
