#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One parameter as the analytics service takes it: a 64-bit integer, a double or a text.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

// The service's application handle, owned by the service.
struct AnalyticsApp {
    std::string name;
};

// The analytics and crash-reporting service, as the game uses it.
class IAnalyticsService {
public:
    static constexpr int kDependencyAvailable = 0;

    virtual ~IAnalyticsService() = default;

    // Starts the start-up dependency check; `done` receives the status (kDependencyAvailable or an
    // error code) once, possibly on another thread.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    // The default application handle; valid once the check has answered available.
    virtual const AnalyticsApp* DefaultApp() = 0;
    // Reports uncaught failures as fatal crashes from now on. May be called from any thread.
    virtual void ReportUncaughtExceptionsAsFatal(bool enabled) = 0;

    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;

    // Remote configuration; every answer arrives on the main thread with an empty error on success.
    using Answer = std::function<void(const std::string& error)>;
    virtual void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                                   Answer answer) = 0;
    virtual void SetConfigSettings(int64_t fetchTimeoutMs, int64_t minimumFetchIntervalMs, Answer answer) = 0;
    virtual void FetchConfig(int64_t cacheExpirationSeconds, Answer answer) = 0;
    virtual void ActivateConfig(Answer answer) = 0;
};
