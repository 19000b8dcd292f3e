// The geolocation service's answer, as the country check reads it.
#include "fuzz/FuzzSupport.h"
#include "services/review/GeoManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    if (auto answer = GeoManager::ReadAnswer(std::string(fuzzsupport::Text(data, size))))
        (void)answer->countryCode.size();
    return 0;
}
