#pragma once

#include <string>
#include <vector>

namespace molvane {

// Build and device facts.
class DeviceInfo {
public:
    static constexpr bool IsAndroid = true;
    static constexpr bool IsIOS = false;
    static constexpr bool IsWebGL = false;
    static bool IsDevelopment();
    // The screen's longer side over its shorter side is at least 2.
    static bool IsTallPhone();
    // The same ratio is at most 1.775.
    static bool IsIpad();
    // The platform reports some internet reachability (not a test of a connection).
    static bool HasInternet();
    // Every IPv4 address of the device's own host name, dotted-decimal, in the resolver's order.
    static std::vector<std::string> GetLocalIPAddress();
};

}  // namespace molvane
