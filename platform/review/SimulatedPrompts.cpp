/*
 * Simulates the review prompt and the consent form with timed answers, and records the addresses
 * the game opens. Load reads how each answer should turn out, the services keep a copy of those
 * settings, and MakeSimulatedAnswer turns one of them into an answer that the caller polls. The
 * URL opener is separate from the settings and starts a browser only when it was built for a
 * window.
 */
#include "platform/review/SimulatedPrompts.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/tessaro/config/ConfigResources.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp so that the browser
// gets this process's environment.
extern char** environ;

namespace platform {

namespace {

// The outcome is fixed on construction and only IsDone looks at the clock: made at 10.0 s with a
// latency of 0.2, the answer is done from 10.2 s on. Error and Value return their text even
// earlier, so a caller has to wait for IsDone. A silent answer carries neither text.
class TimedAnswer : public Velmora::Libs::IPendingAnswer {
public:
    TimedAnswer(const SimulatedAnswer& how, std::string value, std::string error)
        : silent_(how.kind == SimulatedAnswer::Kind::Silent),
          readyAt_(engine::Time::unscaledTimeAsDouble() + how.latency),
          value_(how.kind == SimulatedAnswer::Kind::Answer ? std::move(value) : std::string()),
          error_(how.kind == SimulatedAnswer::Kind::Error ? std::move(error) : std::string()) {}
    bool IsDone() const override { return !silent_ && engine::Time::unscaledTimeAsDouble() >= readyAt_; }
    std::string Error() const override { return error_; }
    std::string Value() const override { return value_; }

private:
    bool silent_;
    double readyAt_;
    std::string value_;
    std::string error_;
};

// Has its own copy of the settings and shares the launch counter with the service, so launches
// through several managers add up and a manager may outlive the service.
class SimulatedReviewManager : public Velmora::Libs::IReviewManager {
public:
    SimulatedReviewManager(const SimulatedPromptsSettings& settings, std::shared_ptr<int> launches)
        : settings_(settings), launches_(std::move(launches)) {}
    std::unique_ptr<Velmora::Libs::IPendingAnswer> RequestReviewFlow() override {
        return MakeSimulatedAnswer(settings_.reviewFlow, "simulated-review-info",
                                   "the review flow is not available");
    }
    std::unique_ptr<Velmora::Libs::IPendingAnswer> LaunchReviewFlow(
        const Velmora::Libs::PlayReviewInfo&) override {
        // Counted when the launch is asked for, so a launch set to "error" or "silent" counts too.
        ++*launches_;
        engine::Log::Info("[SimulatedReview] the in-app review prompt is shown");
        return MakeSimulatedAnswer(settings_.reviewLaunch, "", "the review flow could not be launched");
    }

private:
    SimulatedPromptsSettings settings_;
    std::shared_ptr<int> launches_;
};

// Changes only the kind in `out`. An absent member leaves it alone silently, an unknown one with a
// warning.
void ReadAnswer(const nlohmann::ordered_json& group, const char* name, const std::string& file,
                SimulatedAnswer& out) {
    auto it = group.find(name);
    if (it == group.end()) return;
    // A value that is not a string becomes an empty text, which matches no word and ends in the
    // warning.
    const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
    if (kind == "answer")
        out.kind = SimulatedAnswer::Kind::Answer;
    else if (kind == "error")
        out.kind = SimulatedAnswer::Kind::Error;
    else if (kind == "silent")
        out.kind = SimulatedAnswer::Kind::Silent;
    else
        engine::Log::Warning("[SimulatedPrompts] " + file + ": " + name +
                             " is not \"answer\", \"error\" or \"silent\"; kept the default");
}

// One latency can serve two answers of a group; `b` is the second one, or null if there is none.
void ReadLatency(const nlohmann::ordered_json& group, const std::string& file, SimulatedAnswer& a,
                 SimulatedAnswer* b) {
    auto it = group.find("latency");
    if (it == group.end()) return;
    // The type test comes first because get<double> throws on other types. Both limits are
    // allowed: 0 and 3600 pass, -1 and 3601 keep the default.
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
        engine::Log::Warning("[SimulatedPrompts] " + file + ": latency is out of range; kept the default");
        return;
    }
    a.latency = it->get<float>();
    if (b) b->latency = a.latency;
}

}  // namespace

std::unique_ptr<Velmora::Libs::IPendingAnswer> MakeSimulatedAnswer(const SimulatedAnswer& how,
                                                                   std::string value, std::string error) {
    return std::make_unique<TimedAnswer>(how, std::move(value), std::move(error));
}

// Starts from the defaults and overwrites them one by one, so a bad value costs only its own
// setting.
SimulatedPromptsSettings SimulatedPromptsSettings::Load(const std::filesystem::path& file) {
    SimulatedPromptsSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = file.string();
    auto json = tessaro::config::ConfigResources::ParseJson(text.str(), name);
    if (!json || !json->is_object()) {
        engine::Log::Warning("[SimulatedPrompts] " + name + " is not a JSON object; using the defaults");
        return settings;
    }
    // A group that is missing or not an object is skipped without a log line.
    if (auto review = json->find("review"); review != json->end() && review->is_object()) {
        ReadAnswer(*review, "flow", name, settings.reviewFlow);
        ReadAnswer(*review, "launch", name, settings.reviewLaunch);
        // Flow and launch have separate outcomes but share this latency.
        ReadLatency(*review, name, settings.reviewFlow, &settings.reviewLaunch);
    }
    if (auto consent = json->find("consent"); consent != json->end() && consent->is_object()) {
        ReadAnswer(*consent, "form", name, settings.consentForm);
        ReadLatency(*consent, name, settings.consentForm, nullptr);
        if (auto required = consent->find("privacyOptionsRequired");
            required != consent->end() && required->is_boolean())
            settings.privacyOptionsRequired = required->get<bool>();
    }
    return settings;
}

std::unique_ptr<Velmora::Libs::IReviewManager> SimulatedReviewService::CreateReviewManager() {
    return std::make_unique<SimulatedReviewManager>(settings_, launches_);
}

std::unique_ptr<Velmora::Libs::IPendingAnswer> SimulatedConsentService::ShowPrivacyOptionsForm() {
    engine::Log::Info("[SimulatedConsent] the privacy options form is shown");
    return MakeSimulatedAnswer(settings_.consentForm, "", "the privacy options form is not available");
}

bool RecordingUrlOpener::IsBrowserAddress(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // unsigned char matters: the UTF-8 byte 0xC3 compares as 195 and passes, while as a signed
    // char it would be -61 and count as a control character.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void RecordingUrlOpener::OpenURL(const std::string& url) {
    // Recorded and logged ahead of the checks, so the list also holds addresses that no browser
    // receives.
    opened_.push_back(url);
    engine::Log::Info("[Application] OpenURL " + url);
    if (!window_ || !IsBrowserAddress(url)) return;
    // The browser gets the address as its one argument; the child is reaped off the main thread.
    char program[] = "xdg-open";
    // argv needs writable characters, hence the copy. The child has its own arguments once the
    // spawn returns, so these locals may end.
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH and returns an error number, with 0 for success.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Warning("[Application] no browser could be started for " + url);
        return;
    }
    // The wait lasts as long as the child runs and would block the caller. Without it the finished
    // child would remain as a zombie. The id is captured by value because the detached thread
    // outlives this call.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace platform
