#pragma once

#include <string>

namespace Velmora::Libs {

// Supplies the backend client's settings.
class PlayFabSettingProvider {
public:
    virtual ~PlayFabSettingProvider() = default;
    virtual std::string TitleId() = 0;
    virtual std::string DevelopmentSecretKey() = 0;
    // Empty: the backend client's own default address.
    virtual std::string ProductionEnvironmentUrl() = 0;
};

}  // namespace Velmora::Libs
