/*
 * Reads the simulation's settings from JSON over the built-in defaults, then makes one clock and
 * one random source for both networks and hooks them into the scene. SetAutoClose() has to be
 * called before construction, because the networks get copies of the settings. Attach() adds the
 * pump that moves the clock; until something advances it, no delayed answer arrives.
 */
#include "platform/ads/SimulatedAds.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/molvane/json/JsonReader.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/ads/SimulatedAdPump.h"

namespace {

void ReadKind(const nlohmann::json& j, const char* name, SimulatedAdSettings& kind) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_object()) return;
    auto read = [&](const char* field, float& out, float lo, float hi) {
        auto f = it->find(field);
        if (f == it->end()) return;
        // The type is tested first because get<double>() throws on a string. A bad field is
        // skipped alone: fillRate 1.5 keeps the default 1, while a valid showLength beside it
        // still counts.
        if (!f->is_number() || f->get<double>() < lo || f->get<double>() > hi) {
            engine::Log::Warning(std::string("[SimulatedAds] ") + name + "." + field +
                                 " is out of range; kept " + std::to_string(out));
            return;
        }
        out = f->get<float>();
    };
    read("fillRate", kind.fillRate, 0, 1);
    read("loadLatency", kind.loadLatency, 0, 3600);
    read("showLength", kind.showLength, 0, 3600);
}

void ReadText(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    // An empty or non-string value keeps the default without a log line.
    if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) out = it->get<std::string>();
}

}  // namespace

SimulatedAdsSettings SimulatedAdsSettings::Load(const std::filesystem::path& file) {
    SimulatedAdsSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = molvane::JsonReader::ParseObject<nlohmann::json>(text.str());
    const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    if (!parsed) {
        engine::Log::Warning("[SimulatedAds] " + file.string() + " is not a JSON object; using the defaults");
        return settings;
    }
    ReadText(j, "mediationAppKey", settings.mediationAppKey);
    ReadText(j, "appOpenUnitId", settings.appOpenUnitId);
    ReadText(j, "bannerUnitId", settings.bannerUnitId);
    ReadKind(j, "rewarded", settings.mediation.rewarded);
    ReadKind(j, "interstitial", settings.mediation.interstitial);
    ReadKind(j, "appOpen", settings.network.appOpen);
    ReadKind(j, "banner", settings.network.banner);
    // One value sets both networks; a negative or non-numeric one is ignored silently.
    if (auto it = j.find("initLatency"); it != j.end() && it->is_number() && it->get<double>() >= 0) {
        settings.mediation.initLatency = it->get<float>();
        settings.network.initLatency = it->get<float>();
    }
    if (auto it = j.find("networkStarts"); it != j.end() && it->is_boolean())
        settings.mediation.starts = it->get<bool>();
    return settings;
}

void SimulatedAdsSettings::SetAutoClose(bool autoClose) {
    mediation.autoClose = autoClose;
    network.autoClose = autoClose;
}

SimulatedAds::SimulatedAds(SimulatedAdsSettings settings, uint32_t seed)
    : settings_(std::move(settings)), random_(std::make_shared<std::mt19937>(seed)) {
    // Both networks draw from the same generator, so a seed repeats a run only if the loads come
    // in the same order. They also refer to clock_, so a shared pointer to either must not be used
    // after this object is gone.
    mediation_ = std::make_shared<SimulatedMediation>(settings_.mediation, clock_, random_);
    network_ = std::make_shared<SimulatedAdNetwork>(settings_.network, clock_, random_);
}

// The pump keeps a pointer to clock_, so `host` must not go on updating after this object is
// destroyed.
void SimulatedAds::Attach(engine::GameObject* host, bool window) {
    host->AddComponent<SimulatedAdPump>()->SetClock(&clock_);
    // Without a window overlay_ stays null, and Overlay() returns null.
    if (!window) return;
    overlay_ = host->AddComponent<SimulatedAdOverlay>();
    overlay_->SetNetworks(mediation_.get(), network_.get());
}
