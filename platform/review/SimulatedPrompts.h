#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/review/IConsentService.h"
#include "services/review/IReviewService.h"
#include "services/review/IUrlOpener.h"

namespace platform {

// How one simulated answer comes: after `latency` s of real time, as a success or as a failure,
// or never (a service that hangs).
struct SimulatedAnswer {
    enum class Kind { Answer, Error, Silent };
    Kind kind = Kind::Answer;
    float latency = 0.2f;
};

// The settings of the simulated review prompt and consent form. A JSON file of the data folder
// ("SimulatedPrompts.json") may change any of them:
//   {"review": {"flow": "answer", "launch": "answer", "latency": 0.2},
//    "consent": {"form": "answer", "latency": 0.2, "privacyOptionsRequired": true}}
// where each answer is "answer", "error" or "silent".
struct SimulatedPromptsSettings {
    static constexpr const char* FILE_NAME = "SimulatedPrompts.json";

    SimulatedAnswer reviewFlow;
    SimulatedAnswer reviewLaunch;
    SimulatedAnswer consentForm;
    bool privacyOptionsRequired = true;

    // The defaults changed by the members of `file` that are given; a missing file gives the
    // defaults, a bad one the defaults and a log line naming the file.
    static SimulatedPromptsSettings Load(const std::filesystem::path& file);
};

// An answer that is done once its latency has passed (never for a silent one).
std::unique_ptr<Velmora::Libs::IPendingAnswer> MakeSimulatedAnswer(const SimulatedAnswer& how,
                                                                   std::string value, std::string error);

// The store's review prompt as its settings say; the launch is logged.
class SimulatedReviewService : public Velmora::Libs::IReviewService {
public:
    explicit SimulatedReviewService(SimulatedPromptsSettings settings) : settings_(std::move(settings)) {}
    std::unique_ptr<Velmora::Libs::IReviewManager> CreateReviewManager() override;
    // How many review flows were launched.
    int Launches() const { return *launches_; }

private:
    SimulatedPromptsSettings settings_;
    std::shared_ptr<int> launches_ = std::make_shared<int>(0);
};

// The ad network's privacy-options form as its settings say.
class SimulatedConsentService : public Velmora::Libs::IConsentService {
public:
    explicit SimulatedConsentService(SimulatedPromptsSettings settings) : settings_(std::move(settings)) {}
    std::unique_ptr<Velmora::Libs::IPendingAnswer> ShowPrivacyOptionsForm() override;
    bool PrivacyOptionsRequired() const override { return settings_.privacyOptionsRequired; }

private:
    SimulatedPromptsSettings settings_;
};

// Records every address it is asked to open and logs it; in a window it hands http and https
// addresses to the desktop's browser (no shell is involved), and nothing else.
class RecordingUrlOpener : public Velmora::Libs::IUrlOpener {
public:
    explicit RecordingUrlOpener(bool window) : window_(window) {}
    void OpenURL(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

    // Whether the desktop's browser may be given `url`: an http or https address without spaces or
    // control characters.
    static bool IsBrowserAddress(const std::string& url);

private:
    bool window_;
    std::vector<std::string> opened_;
};

}  // namespace platform
