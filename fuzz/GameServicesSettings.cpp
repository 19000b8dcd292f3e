// The backend settings file (data/Configs/GameServicesSettings.json), one set per build kind.
#include "fuzz/FuzzSupport.h"
#include "services/backend/GameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    (void)GameServices::LoadDeploymentSettings(std::string(fuzzsupport::Text(data, size)));
    return 0;
}
