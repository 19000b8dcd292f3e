/*
 * Writes each analytics event as one JSON line to a local file and rotates that file before it
 * would outgrow its limit. LogEvent() builds the line, and Append() checks the size, rotates and
 * writes under one lock. The dependency check answers from a thread of its own, while the config
 * calls fetch nothing and answer at once with a default result.
 */
#include "platform/analytics/LocalAnalyticsService.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "platform/analytics/CrashReporter.h"

LocalAnalyticsService::LocalAnalyticsService(Settings settings) : settings_(std::move(settings)) {}

// Destroying a std::thread that is still joinable ends the process, so the check is waited for
// first.
LocalAnalyticsService::~LocalAnalyticsService() {
    JoinCheck();
}

void LocalAnalyticsService::JoinCheck() {
    if (check_.joinable()) check_.join();
}

// `done` runs on the new thread. A second call waits for the first check to finish, so `done` must
// not call this itself: the thread would be joining itself.
void LocalAnalyticsService::CheckDependencies(std::function<void(int status)> done) {
    JoinCheck();
    const int status = settings_.dependencyStatus;
    check_ = std::thread([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalyticsService::ReportUncaughtExceptionsAsFatal(bool enabled) {
    // Passing false installs nothing, but it does not remove handlers that are already in place.
    if (enabled && settings_.crashReports) CrashReporter::Install(settings_.folder);
}

// For a file named events.log, index 2 gives events.2.log.
std::filesystem::path LocalAnalyticsService::RotatedFile(int index) const {
    const std::filesystem::path file(settings_.fileName);
    return settings_.folder /
           (file.stem().string() + "." + std::to_string(index) + file.extension().string());
}

void LocalAnalyticsService::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // The ordered type keeps the members as they are added: time, event, user, params.
    nlohmann::ordered_json line;
    line["time"] =
        settings_.clock
            ? settings_.clock()
            : static_cast<double>(molvane::TimeUtils::ToEpochTime(molvane::TimeUtils::GetCurrentTime(true)));
    line["event"] = name;
    if (!userId_.empty()) line["user"] = userId_;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Where two parameters share a name, the later value replaces the earlier one.
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = std::move(params);
    Append(line.dump());
}

void LocalAnalyticsService::Append(const std::string& line) {
    // Held over the size check, the rotation and the write, so no other thread's line can slip in
    // between them.
    std::lock_guard<std::mutex> lock(fileMutex_);
    std::error_code ec;
    // The data folder itself may be new; a folder whose parent is missing is a wrong setting.
    if (!std::filesystem::exists(settings_.folder, ec) &&
        std::filesystem::exists(settings_.folder.parent_path(), ec))
        std::filesystem::create_directory(settings_.folder, ec);
    const auto size = std::filesystem::file_size(EventFile(), ec);
    // The 1 counts the line break: with a limit of 100 and 80 bytes in the file, a 19-byte line
    // still fits and a 20-byte one rotates. A missing file sets ec and an empty one has size 0, so
    // a line longer than the limit is still written.
    if (!ec && size > 0 && size + line.size() + 1 > settings_.maxFileBytes) Rotate();
    std::ofstream out(EventFile(), std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warning("[Analytics] Cannot write " + EventFile().string());
        return;
    }
    out << line << '\n';
}

void LocalAnalyticsService::Rotate() {
    std::error_code ec;
    if (settings_.keptFiles < 1) {
        std::filesystem::remove(EventFile(), ec);
        return;
    }
    // Moves the oldest first so that no rename lands on a file still to be moved: with 3 kept,
    // file 3 is deleted, 2 becomes 3, 1 becomes 2 and the live file becomes 1.
    std::filesystem::remove(RotatedFile(settings_.keptFiles), ec);
    for (int i = settings_.keptFiles - 1; i >= 1; --i) {
        if (std::filesystem::exists(RotatedFile(i), ec))
            std::filesystem::rename(RotatedFile(i), RotatedFile(i + 1), ec);
    }
    std::filesystem::rename(EventFile(), RotatedFile(1), ec);
}

void LocalAnalyticsService::SetUserId(const std::string& userId) {
    userId_ = userId;
}

void LocalAnalyticsService::SetUserProperty(const std::string& key, const std::string& value) {
    // The property is only logged as an event; later lines do not carry it.
    LogEvent("user_property", {{key, value}});
}

// Ignores its values and answers before returning, on the caller's thread, as the other config
// calls do; `answer` may be null.
void LocalAnalyticsService::SetConfigDefaults(const std::vector<std::pair<std::string, std::string>>&,
                                              Answer answer) {
    if (answer) answer({});
}

void LocalAnalyticsService::SetConfigSettings(int64_t, int64_t, Answer answer) {
    if (answer) answer({});
}

void LocalAnalyticsService::FetchConfig(int64_t, Answer answer) {
    if (answer) answer({});
}

void LocalAnalyticsService::ActivateConfig(Answer answer) {
    if (answer) answer({});
}
