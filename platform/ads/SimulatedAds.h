#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedMediation.h"

namespace engine {
class GameObject;
}
class SimulatedAdOverlay;

// The settings of the two simulated ad networks: the mediation's application key and the second
// network's ad unit ids, and how each kind of ad behaves. A JSON file may change any of them:
//   {"mediationAppKey": "...", "appOpenUnitId": "...", "bannerUnitId": "...",
//    "rewarded": {"fillRate": 1, "loadLatency": 0.5, "showLength": 5}, "interstitial": {...},
//    "appOpen": {...}, "banner": {...}, "initLatency": 1, "networkStarts": true}
// With "networkStarts" false the mediation never starts: the rewarded offers answer at once.
struct SimulatedAdsSettings {
    std::string mediationAppKey = "5c1d2e3f4";
    std::string appOpenUnitId = "sim-app-open-unit";
    std::string bannerUnitId = "sim-banner-unit";
    SimulatedMediation::Settings mediation;
    SimulatedAdNetwork::Settings network;

    // The defaults changed by the members of `file` that are given; a missing file gives the
    // defaults, a bad one the defaults and a log line naming the file.
    static SimulatedAdsSettings Load(const std::filesystem::path& file);
    // Headless runs close every ad after its show length; in a window the viewer closes it.
    void SetAutoClose(bool autoClose);
};

// Both simulated networks, their clock and their random source, and the components that drive them
// in the scene: the clock's pump and, in a window, the overlay that shows the ads.
class SimulatedAds {
public:
    SimulatedAds(SimulatedAdsSettings settings, uint32_t seed);

    // Adds the pump (and, with `window`, the overlay) to `host`.
    void Attach(engine::GameObject* host, bool window);

    const SimulatedAdsSettings& Settings() const { return settings_; }
    std::shared_ptr<SimulatedMediation> Mediation() const { return mediation_; }
    std::shared_ptr<SimulatedAdNetwork> Network() const { return network_; }
    SimulatedAdClock& Clock() { return clock_; }
    SimulatedAdOverlay* Overlay() const { return overlay_; }

private:
    SimulatedAdsSettings settings_;
    SimulatedAdClock clock_;
    std::shared_ptr<std::mt19937> random_;
    std::shared_ptr<SimulatedMediation> mediation_;
    std::shared_ptr<SimulatedAdNetwork> network_;
    SimulatedAdOverlay* overlay_ = nullptr;
};
