#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "services/review/IConsentService.h"
#include "services/review/IGeolocationService.h"
#include "services/review/IReviewService.h"

// Stand-ins the tests of the review, consent and country checks steer by hand.
namespace reviewtest {

// An answer the test completes when it wants; a shared state, so the test keeps a handle to it.
struct Scripted {
    bool done = false;
    std::string error;
    std::string value;
};

class ScriptedAnswer : public Velmora::Libs::IPendingAnswer {
public:
    explicit ScriptedAnswer(std::shared_ptr<Scripted> state) : state_(std::move(state)) {}
    bool IsDone() const override { return state_->done; }
    std::string Error() const override { return state_->error; }
    std::string Value() const override { return state_->value; }

private:
    std::shared_ptr<Scripted> state_;
};

// How a scripted service answers: at once with success, at once with an error, or never.
enum class Reply { Ok, Error, Never };

inline std::shared_ptr<Scripted> Answer(Reply reply, std::string value, std::string error) {
    auto state = std::make_shared<Scripted>();
    state->done = reply != Reply::Never;
    if (reply == Reply::Ok) state->value = std::move(value);
    if (reply == Reply::Error) state->error = std::move(error);
    return state;
}

// The store's review service: each review manager answers the flow and the launch as set.
class FakeReviewService : public Velmora::Libs::IReviewService {
public:
    struct Record {
        int managers = 0;
        int flows = 0;
        std::vector<std::string> launchedTokens;
    };
    Reply flow = Reply::Ok;
    Reply launch = Reply::Ok;
    std::shared_ptr<Record> record = std::make_shared<Record>();

    std::unique_ptr<Velmora::Libs::IReviewManager> CreateReviewManager() override {
        ++record->managers;
        return std::make_unique<Manager>(flow, launch, record);
    }

private:
    class Manager : public Velmora::Libs::IReviewManager {
    public:
        Manager(Reply flow, Reply launch, std::shared_ptr<Record> record)
            : flow_(flow), launch_(launch), record_(std::move(record)) {}
        std::unique_ptr<Velmora::Libs::IPendingAnswer> RequestReviewFlow() override {
            ++record_->flows;
            return std::make_unique<ScriptedAnswer>(Answer(flow_, "info-token", "flow refused"));
        }
        std::unique_ptr<Velmora::Libs::IPendingAnswer> LaunchReviewFlow(
            const Velmora::Libs::PlayReviewInfo& info) override {
            record_->launchedTokens.push_back(info.token);
            return std::make_unique<ScriptedAnswer>(Answer(launch_, "", "launch failed"));
        }

    private:
        Reply flow_;
        Reply launch_;
        std::shared_ptr<Record> record_;
    };
};

class FakeConsentService : public Velmora::Libs::IConsentService {
public:
    Reply form = Reply::Ok;
    bool required = true;
    int shown = 0;
    std::unique_ptr<Velmora::Libs::IPendingAnswer> ShowPrivacyOptionsForm() override {
        ++shown;
        return std::make_unique<ScriptedAnswer>(Answer(form, "", "form failed"));
    }
    bool PrivacyOptionsRequired() const override { return required; }
};

// The geolocation endpoint: each request answers the next scripted state.
class FakeGeolocationService : public IGeolocationService {
public:
    std::shared_ptr<Scripted> next = std::make_shared<Scripted>();
    int requests = 0;
    std::unique_ptr<Velmora::Libs::IPendingAnswer> Get() override {
        ++requests;
        return std::make_unique<ScriptedAnswer>(next);
    }
};

// Records the addresses the game opens while it lives.
class OpenedUrls {
public:
    OpenedUrls() {
        engine::Application::SetUrlOpener([urls = urls_](const std::string& url) { urls->push_back(url); });
    }
    ~OpenedUrls() { engine::Application::SetUrlOpener(nullptr); }
    const std::vector<std::string>& List() const { return *urls_; }

private:
    std::shared_ptr<std::vector<std::string>> urls_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace reviewtest
