#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/backend/IBackendClient.h"

namespace httplib {
class Client;
}

namespace platform {

// The backend client over HTTP (cpp-httplib). Each request runs on a worker thread with a 15 s
// limit on connecting, sending and receiving; its answer waits in a queue until Poll() delivers it
// on the main thread. The session ticket lives in memory only. An answer that takes longer than the
// limit in all is dropped as timed out, and the client's end cuts off what is still on its way.
class HttpBackendClient : public Velmora::Libs::IBackendClient {
public:
    static constexpr int TIME_LIMIT_SECONDS = 15;

    // `defaultAddress` ("http://127.0.0.1:8123") serves while the production address setting is empty.
    explicit HttpBackendClient(std::string defaultAddress, int timeLimitSeconds = TIME_LIMIT_SECONDS);
    ~HttpBackendClient() override;
    HttpBackendClient(const HttpBackendClient&) = delete;
    HttpBackendClient& operator=(const HttpBackendClient&) = delete;

    Velmora::Libs::BackendSettings& Settings() override { return settings_; }

    void LoginWithProvider(Velmora::Libs::BackendProvider provider, const std::string& token,
                           bool createAccount,
                           std::function<void(const Velmora::Libs::LoginResult&)> onSuccess,
                           ErrorCallback onError) override;
    void LinkProvider(Velmora::Libs::BackendProvider provider, const std::string& token, bool forceLink,
                      std::function<void(const Velmora::Libs::LinkResult&)> onSuccess,
                      ErrorCallback onError) override;
    void UpdateUserData(const Velmora::Libs::UserDataMap& data,
                        std::function<void(const Velmora::Libs::UpdateUserDataResult&)> onSuccess,
                        ErrorCallback onError) override;
    void GetUserData(const std::string& playFabId,
                     std::function<void(const Velmora::Libs::GetUserDataResult&)> onSuccess,
                     ErrorCallback onError) override;
    bool IsClientLoggedIn() const override { return !ticket_.empty(); }
    void EndSession() override;
    void Poll() override;

    struct Reply {
        int status = 0;  // 0: no answer (connection failed, timed out)
        std::string body;
        std::string transportError;
    };
    using OnReply = std::function<void(const Reply&)>;
    // Sends a POST with the session ticket (when one is held) on a worker; `onReply` runs in Poll().
    void Send(const std::string& path, std::string body, OnReply onReply);

    // Blocks until an answer waits for Poll() or `timeout` has passed; true when one waits.
    bool WaitForAnswer(std::chrono::milliseconds timeout);
    // Requests still on their way.
    int InFlight() const { return inFlight_.load(); }

private:
    std::string Address() const;
    static Velmora::Libs::PlayFabError ErrorOf(const Reply& reply);
    // Runs onSuccess with the parsed JSON object of a 200 answer, else onError with the error.
    static void Dispatch(const Reply& reply, const std::function<void(const nlohmann::json&)>& onSuccess,
                         const ErrorCallback& onError);

    Velmora::Libs::BackendSettings settings_;
    std::string defaultAddress_;
    int timeLimitSeconds_;
    std::string ticket_;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::vector<std::function<void()>> ready_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Worker> workers_;
    std::vector<httplib::Client*> connections_;  // of the requests on their way
    bool closing_ = false;
    std::atomic<int> inFlight_{0};
};

}  // namespace platform
