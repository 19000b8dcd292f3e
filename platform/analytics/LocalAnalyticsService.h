#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "services/analytics/IAnalyticsService.h"

// The analytics service of a desktop or test run: each event is one JSON line in a file of the data
// folder, rotated when it would grow past a size limit. The start-up check answers from a worker
// thread with a chosen status; uncaught failures become crash reports in the same folder.
class LocalAnalyticsService : public IAnalyticsService {
public:
    struct Settings {
        std::filesystem::path folder;  // where the event files and crash reports go
        std::string fileName = "analytics-events.jsonl";
        uint64_t maxFileBytes = 1u << 20;             // a line that would pass it starts a new file
        int keptFiles = 3;                            // rotated files kept beside the current one
        int dependencyStatus = kDependencyAvailable;  // what the start-up check answers
        bool crashReports = true;
        // The "time" member of each line, in Unix seconds; none: the game's current time.
        std::function<double()> clock;  // install the crash reporter when the wrapper asks (tests: off)
    };

    explicit LocalAnalyticsService(Settings settings);
    ~LocalAnalyticsService() override;

    void CheckDependencies(std::function<void(int status)> done) override;
    const AnalyticsApp* DefaultApp() override { return &app_; }
    void ReportUncaughtExceptionsAsFatal(bool enabled) override;

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;

    void SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>& defaults,
                           Answer answer) override;
    void SetConfigSettings(int64_t fetchTimeoutMs, int64_t minimumFetchIntervalMs, Answer answer) override;
    void FetchConfig(int64_t cacheExpirationSeconds, Answer answer) override;
    void ActivateConfig(Answer answer) override;

    // Waits for the start-up check's worker to end (tests, shutdown).
    void JoinCheck();

    std::filesystem::path EventFile() const { return settings_.folder / settings_.fileName; }
    std::filesystem::path RotatedFile(int index) const;

private:
    void Append(const std::string& line);
    void Rotate();

    Settings settings_;
    AnalyticsApp app_{"[DEFAULT]"};
    std::thread check_;
    std::mutex fileMutex_;
    std::string userId_;
};
