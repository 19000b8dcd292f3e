#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace platform {

class RecordingUrlOpener;
class SimulatedConsentService;
class SimulatedReviewService;

// The review prompt, the consent form, the URL opener and the geolocation client of a desktop or
// test run, kept on the game's main object with the managers that use them: the review client, the
// tracking-consent manager and the country check.
class ReviewStandIns : public engine::Component {
public:
    struct Options {
        // Where "SimulatedPrompts.json" is read from; empty: the defaults.
        std::filesystem::path dataFolder;
        // In a window web addresses open in the desktop's browser.
        bool window = false;
        // The geolocation endpoint; empty: no country check can answer.
        std::string geolocationEndpoint;
        // The package name the store page is opened for.
        std::string applicationIdentifier;
    };

    // Adds the managers and this holder to `main` and connects them; the URL opener becomes the
    // engine's and the consent service is wired for the settings.
    static ReviewStandIns* Attach(engine::GameObject* main, const Options& options);

    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

    RecordingUrlOpener* Urls() const { return urls_.get(); }
    SimulatedReviewService* Review() const { return review_.get(); }
    SimulatedConsentService* Consent() const { return consent_.get(); }

private:
    std::shared_ptr<RecordingUrlOpener> urls_;
    std::shared_ptr<SimulatedReviewService> review_;
    std::shared_ptr<SimulatedConsentService> consent_;
};

}  // namespace platform
