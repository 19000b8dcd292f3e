/*
 * Ties the save core to the engine's data folder, device identifier and clock.
 */
#include "foundation/molvane/save/SaveManager.h"

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/time/Time.h"

namespace molvane {

void SaveManager::Awake() {
    SingletonMono::Awake();
    Core();
}

SaveManagerCore& SaveManager::Core() {
    // Made on first use, so a call that comes before Awake still finds a core.
    if (!core_)
        core_ = std::make_unique<SaveManagerCore>(engine::Application::persistentDataPath(),
                                                  engine::Device::uniqueIdentifier(),
                                                  [] { return engine::Time::unscaledTimeAsDouble(); });
    return *core_;
}

}  // namespace molvane
