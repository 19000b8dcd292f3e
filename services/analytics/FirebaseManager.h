#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/analytics/IAnalyticsService.h"

// An event's parameters as its fields give them: name and value, in order; a null value is a field
// that was not set.
using AnalyticParams = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

// The wrapper over the analytics service: it runs the start-up check, keeps the readiness flag and
// turns an event into the service's typed parameters. Nothing is sent before the check has answered
// available; events of that time are dropped, not kept.
class FirebaseManager : public PortSingleton<FirebaseManager, IFirebaseManager> {
public:
    // The service behind the wrapper; set before Init. Without one, nothing is ever sent.
    void SetService(std::shared_ptr<IAnalyticsService> service) { service_ = std::move(service); }

    void Init();
    bool IsInitialized() const { return check_ && check_->initialized.load(std::memory_order_acquire); }

    void LogEventIgnoreAllNull(const Velmora::Libs::AnalyticEvent& analyticEvent) override;
    void LogEventIgnoreNull(const std::string& eventName, const AnalyticParams& eventParams);
    void LogEventBase(const std::string& eventName, const AnalyticParams& eventParams);
    void LogEvent(const std::string& eventName, const AnalyticParams& paramaters);
    void SetFirebaseUserID(const std::string& userID);
    void SetFirebaseUserPropeties(const std::string& userkey, const std::string& uservalue);
    void SetLogDebug() { _showLog = false; }
    void FetchDataAsync(const std::vector<std::pair<std::string, std::string>>& defaults,
                        std::function<void(bool)> callback, int64_t MinimumFetchInterval);

    // The service's limits, in characters.
    static constexpr size_t MAX_EVENT_NAME = 40;
    static constexpr size_t MAX_PARAMETER_NAME = 40;
    static constexpr size_t MAX_TEXT = 100;
    static constexpr size_t MAX_USER_PROPERTY_NAME = 24;
    static constexpr size_t MAX_USER_PROPERTY_VALUE = 36;
    static constexpr size_t MAX_USER_ID = 256;

    // The service's parameters for an event's values, in order: integers as 64-bit integers (one
    // above the 64-bit range as a double), other numbers as doubles, texts, bools as
    // "True"/"False"; null, NaN, infinities and any other value left out.
    //
    // What the service cannot take never throws: a name that is empty, longer than its limit or not
    // valid UTF-8 leaves its event (or parameter, or user property) out with a log line; a text
    // has each byte that is not valid UTF-8 replaced by U+FFFD and is cut to its limit.
    static std::vector<AnalyticsParameter> Encode(const AnalyticParams& eventParams);
    // A text the service takes: valid UTF-8 of at most `limit` characters.
    static std::string SafeText(const std::string& text, size_t limit);

protected:
    // Writes the error line of a failed start-up check on the main thread.
    void Update() override;

private:
    // What the start-up check's continuation writes; it may run on a worker thread and outlive the
    // manager, so it holds this state and not the manager.
    struct CheckState {
        std::atomic<const AnalyticsApp*> app{nullptr};
        std::atomic<bool> initialized{false};
        std::atomic<int> failedStatus{kNoFailure};
        static constexpr int kNoFailure = -1;
    };

    std::shared_ptr<IAnalyticsService> service_;
    std::shared_ptr<CheckState> check_;
    const AnalyticsApp* _app = nullptr;
    bool _showLog = false;
    bool failureLogged_ = false;
};
