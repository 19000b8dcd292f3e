#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "gameplay/ports/WorldTimePorts.h"

namespace platform {

// The world-time client over HTTP (cpp-httplib): each GET runs on a worker thread with a short time
// limit, and its answer is read on the main thread when the request is polled. A 2xx answer is a
// success; anything else (no connection, a time-out, another status) a failure with its reason.
class HttpWorldTimeService : public IWorldTimeService {
public:
    static constexpr int TIME_LIMIT_SECONDS = 2;
    // The largest world-time answer read (a real one is a few hundred bytes).
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;

    // `host`: "http://127.0.0.1:8123" or "https://time.example.org".
    explicit HttpWorldTimeService(std::string host, int timeLimitSeconds = TIME_LIMIT_SECONDS);
    ~HttpWorldTimeService() override;
    HttpWorldTimeService(const HttpWorldTimeService&) = delete;
    HttpWorldTimeService& operator=(const HttpWorldTimeService&) = delete;

    std::unique_ptr<IWorldTimeRequest> Get(const std::string& path) override;
    const std::string& Host() const { return host_; }

    struct Answer {
        std::atomic<bool> done{false};
        std::mutex mutex;
        bool succeeded = false;
        std::string text;
        std::string error;
    };

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<Answer> answer;
    };
    void JoinFinished();

    std::string host_;
    int timeLimitSeconds_;
    std::list<Worker> workers_;
};

// Keeps the world-time client on "Main" and answers the start-up's port with it.
class WorldTimeClient : public engine::Component {
public:
    // Adds the client for `host` to `owner`.
    static WorldTimeClient* Attach(engine::GameObject* owner, const std::string& host);

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    HttpWorldTimeService* Service() const { return service_.get(); }

private:
    std::unique_ptr<HttpWorldTimeService> service_;
};

}  // namespace platform
