/*
 * Answers questions about the build, the screen's shape and the network by asking the engine or
 * the system afresh on each call, with nothing cached.
 */
#include "foundation/molvane/device/DeviceInfo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Screen.h"

namespace molvane {

namespace {
// Sorting the sides makes the result the same in portrait and landscape: 1080 by 2400 gives about
// 2.22 either way.
float Ratio() {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    float lo = std::min(w, h), hi = std::max(w, h);
    return lo > 0 ? hi / lo : 0.0f;
}
}  // namespace

bool DeviceInfo::IsDevelopment() {
    return engine::Application::isDevelopment();
}
bool DeviceInfo::IsTallPhone() {
    return Ratio() >= 2.0f;
}
bool DeviceInfo::IsIpad() {
    // A 4:3 screen (1.33) passes, while 16:9 (about 1.778) just misses.
    return Ratio() <= 1.775f;
}

bool DeviceInfo::HasInternet() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::vector<std::string> DeviceInfo::GetLocalIPAddress() {
    std::vector<std::string> out;
    char host[256] = {};
    // The last byte of the zeroed buffer is held back, so the name stays terminated even if it is
    // cut short.
    if (gethostname(host, sizeof(host) - 1) != 0) return out;
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) != 0) return out;
    for (addrinfo* p = res; p; p = p->ai_next) {
        char buf[INET_ADDRSTRLEN] = {};
        auto* sin = reinterpret_cast<sockaddr_in*>(p->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof(buf))) out.emplace_back(buf);
    }
    freeaddrinfo(res);
    return out;
}

}  // namespace molvane
