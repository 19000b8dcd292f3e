#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Component.h"

class LocalAnalyticsService;
class SimulatedAds;

// The outside services of a desktop or test run, kept on the game's main object for as long as it
// lives: the analytics event file with its crash reports, and the two simulated ad networks, handed
// to the wrappers of services/ (analytics, mediation, second network) on the same object.
class LocalServiceStandIns : public engine::Component {
public:
    struct Options {
        // Where the event file, the crash reports and "SimulatedAds.json" are; empty: the events
        // and reports are not written.
        std::filesystem::path dataFolder;
        // In a window the player closes each ad; headless an ad closes after its show length.
        bool window = false;
        uint32_t seed = 1;
        // Uncaught failures become crash reports in the data folder (tests leave it off).
        bool crashReports = true;
    };

    // Adds the wrappers and this stand-in holder to `main` and connects them.
    static LocalServiceStandIns* Attach(engine::GameObject* main, const Options& options);

    LocalServiceStandIns();
    ~LocalServiceStandIns() override;

    LocalAnalyticsService* Analytics() const { return analytics_.get(); }
    SimulatedAds* Ads() const { return ads_.get(); }

private:
    std::shared_ptr<LocalAnalyticsService> analytics_;
    std::unique_ptr<SimulatedAds> ads_;
};
