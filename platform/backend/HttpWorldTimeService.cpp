/*
 * Runs each world-time GET on its own thread and returns a request object to poll. The worker, the
 * service's list and the request share one Answer, so the result stays readable after the thread
 * is joined. The worker fills the fields under the mutex and sets done last. WorldTimeClient owns
 * the service and offers it as the IWorldTimeService port until it is destroyed.
 */
#include "platform/backend/HttpWorldTimeService.h"

#include <httplib.h>

#include "engine/core/GameObject.h"
#include "gameplay/ports/Port.h"

namespace platform {

namespace {

class HttpWorldTimeRequest : public IWorldTimeRequest {
public:
    explicit HttpWorldTimeRequest(std::shared_ptr<HttpWorldTimeService::Answer> answer)
        : answer_(std::move(answer)) {}
    // Reads the atomic without taking the mutex, so polling does not wait for the worker.
    bool IsDone() const override { return answer_->done.load(); }
    bool Succeeded() const override {
        std::lock_guard lock(answer_->mutex);
        return answer_->done && answer_->succeeded;
    }
    // Empty until the worker has finished, and empty after a failure too.
    std::string Text() const override {
        std::lock_guard lock(answer_->mutex);
        return answer_->text;
    }
    std::string Error() const override {
        std::lock_guard lock(answer_->mutex);
        return answer_->error;
    }

private:
    std::shared_ptr<HttpWorldTimeService::Answer> answer_;
};

}  // namespace

HttpWorldTimeService::HttpWorldTimeService(std::string host, int timeLimitSeconds)
    : host_(std::move(host)), timeLimitSeconds_(timeLimitSeconds) {}

// Blocks until requests still running have ended, which their time limits bound.
HttpWorldTimeService::~HttpWorldTimeService() {
    for (Worker& worker : workers_)
        if (worker.thread.joinable()) worker.thread.join();
}

// Joins only workers that have set done, so a Get call does not wait for a running request.
void HttpWorldTimeService::JoinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->answer->done.load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<IWorldTimeRequest> HttpWorldTimeService::Get(const std::string& path) {
    JoinFinished();
    auto answer = std::make_shared<Answer>();
    // Captures copies and the shared Answer instead of this, so the worker touches no member of
    // the service.
    std::thread thread([host = host_, path, limit = timeLimitSeconds_, answer] {
        bool succeeded = false;
        std::string text;
        std::string error;
        const bool hasScheme = host.rfind("http://", 0) == 0 || host.rfind("https://", 0) == 0;
        const std::string notAnAddress = "the world-time host \"" + host + "\" is not an address";
        if (!hasScheme) {
            error = notAnAddress;
        } else if (httplib::Client client(host); !client.is_valid()) {
            error = notAnAddress;
        } else {
            client.set_connection_timeout(limit, 0);
            client.set_read_timeout(limit, 0);
            client.set_write_timeout(limit, 0);
            // The answer is a few hundred bytes; a larger one is cut off and refused.
            bool tooLarge = false;
            std::string body;
            auto result = client.Get(path, [&](const char* data, size_t length) {
                // With 65,000 bytes held, a 600-byte piece would make 65,600, over the limit of
                // 65,536; returning false makes httplib abandon the transfer.
                if (body.size() + length > HttpWorldTimeService::kMaxAnswerBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
            // Tested before result, because the abandoned transfer also comes back as an error and
            // would hide the real reason.
            if (tooLarge) {
                error = "the answer is larger than " + std::to_string(HttpWorldTimeService::kMaxAnswerBytes) +
                        " bytes";
            } else if (result) {
                succeeded = result->status >= 200 && result->status < 300;
                if (succeeded)
                    text = std::move(body);
                else
                    error = "HTTP status " + std::to_string(result->status);
            } else {
                error = httplib::to_string(result.error());
            }
        }
        std::lock_guard lock(answer->mutex);
        answer->succeeded = succeeded;
        answer->text = std::move(text);
        answer->error = std::move(error);
        answer->done = true;
    });
    workers_.push_back(Worker{std::move(thread), answer});
    return std::make_unique<HttpWorldTimeRequest>(answer);
}

WorldTimeClient* WorldTimeClient::Attach(engine::GameObject* owner, const std::string& host) {
    auto* client = owner->AddComponent<WorldTimeClient>();
    client->service_ = std::make_unique<HttpWorldTimeService>(host);
    // An Awake that ran before service_ was set wired nothing, so an active owner is wired here;
    // an inactive one is left to Awake.
    if (client->gameObject()->activeInHierarchy()) WirePort<IWorldTimeService>(client->service_.get());
    return client;
}

void WorldTimeClient::Awake() {
    if (service_) WirePort<IWorldTimeService>(service_.get());
}

void WorldTimeClient::OnDestroy() {
    // Unwired before the reset, so the port does not keep a pointer to a destroyed service.
    UnwirePort<IWorldTimeService>(service_.get());
    service_.reset();
}

}  // namespace platform
