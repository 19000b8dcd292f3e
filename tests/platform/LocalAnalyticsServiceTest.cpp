/*
 * Checks what the local analytics service writes to disk and what the crash reporter leaves behind
 * when a process dies. Events go from the manager through the service into a file with one JSON
 * object per line, which ReadLines parses back. Start has to run before an event is logged,
 * because it connects the two and waits for the start-up check. The crash tests do their work in a
 * child process and read its reports from a shared temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "platform/analytics/CrashReporter.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "services/analytics/FirebaseManager.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "shelfwise-analytics-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error code overload does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A missing file gives an empty list; a line cut short makes the parser throw, so broken output
// fails the test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// An event with a value of every kind the encoding knows, and a null one.
class EventWithEveryKind : public Velmora::Libs::AnalyticEvent {
public:
    std::string eventName() const override { return "every_kind"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        // The whole number 2.0 is there to see whether it is written as an integer, and the null
        // to see whether it is left out.
        return {{"count", int32_t{200}}, {"ratio", 0.5f},     {"whole", 2.0}, {"name", "shop"}, {"on", true},
                {"off", false},          {"missing", nullptr}};
    }
};

class LocalAnalytics : public ::testing::Test {
protected:
    TempFolder folder;
    engine::Application app;
    // Creates its object in a member initializer, so the application has to be declared above it.
    FirebaseManager* manager = engine::GameObject::Create("Analytics")->AddComponent<FirebaseManager>();

    // Takes the settings by value and overrides the folder and the crash reports, so a test sets
    // only what it cares about.
    std::shared_ptr<LocalAnalyticsService> Start(LocalAnalyticsService::Settings settings) {
        settings.folder = folder.path;
        settings.crashReports = false;  // the death tests install it in their own process
        auto service = std::make_shared<LocalAnalyticsService>(settings);
        manager->SetService(service);
        manager->Init();
        // The check runs apart from this thread; after joining it, one frame lets the manager take
        // in the result. Events logged sooner would depend on timing.
        service->JoinCheck();
        app.Step(1.0f / 60);
        return service;
    }
};

TEST_F(LocalAnalytics, TheEventFileHoldsTypedParametersInOrderWithoutNulls) {
    auto service = Start({});
    manager->LogEventIgnoreAllNull(EventWithEveryKind{});
    const auto lines = ReadLines(service->EventFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "every_kind");
    const auto& params = lines[0]["params"];
    EXPECT_TRUE(params["count"].is_number_integer());
    EXPECT_EQ(params["count"], 200);
    EXPECT_TRUE(params["ratio"].is_number_float());
    EXPECT_TRUE(params["whole"].is_number_float()) << "a double stays a double on the wire";
    EXPECT_EQ(params["name"], "shop");
    // Booleans are written as text with a capital letter, not as JSON booleans.
    EXPECT_EQ(params["on"], "True");
    EXPECT_EQ(params["off"], "False");
    EXPECT_FALSE(params.contains("missing"));
    // nlohmann::json sorts keys when reading; the raw line keeps the order of the event
    std::ifstream in(service->EventFile());
    std::string raw;
    std::getline(in, raw);
    // Positions in the raw text stand for order: a key written earlier has the smaller index.
    EXPECT_LT(raw.find("\"count\""), raw.find("\"ratio\""));
    EXPECT_LT(raw.find("\"on\""), raw.find("\"off\""));
}

TEST_F(LocalAnalytics, AFailingStartUpCheckLeavesTheFileUnwritten) {
    LocalAnalyticsService::Settings settings;
    // A status other than success, here 2, has to keep the service from starting to log.
    settings.dependencyStatus = 2;
    auto service = Start(settings);
    manager->LogEventIgnoreAllNull(EventWithEveryKind{});
    // The file must not exist at all; an empty one would fail too.
    EXPECT_FALSE(fs::exists(service->EventFile()));
}

TEST_F(LocalAnalytics, TheFileRotatesAtItsLimitAndKeepsEveryLineOfTheKeptFiles) {
    LocalAnalyticsService::Settings settings;
    settings.maxFileBytes = 400;
    settings.keptFiles = 2;
    auto service = Start(settings);
    Velmora::Libs::EventEarnVirtualCurrency earn;
    earn.virtual_currency_name = "Coin";
    // Twelve events overflow 400 bytes several times, and the rising value marks each line's place
    // in the sequence.
    for (int i = 0; i < 12; ++i) {
        earn.value = i;
        manager->LogEventIgnoreAllNull(earn);
    }
    EXPECT_FALSE(fs::exists(service->RotatedFile(3))) << "only two rotated files are kept";
    std::vector<int64_t> values;
    // Oldest first: rotated file 2, then 1, then the current one, so the values should rise across
    // the file borders.
    for (const fs::path& file : {service->RotatedFile(2), service->RotatedFile(1), service->EventFile()}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_LE(fs::file_size(file), settings.maxFileBytes) << file;
        for (const auto& line : ReadLines(file)) values.push_back(line["params"]["value"].get<int64_t>());
    }
    ASSERT_FALSE(values.empty());
    // The first value is left open, since the oldest lines go with the dropped files; from there
    // on each must be one higher than the last.
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_EQ(values[i], values[i - 1] + 1) << "no line lost or reordered";
    EXPECT_EQ(values.back(), 11);
}

// An exception that leaves a thread reaches the terminate handler with the exception current.
void ThrowOnAThread() {
    // An exception that leaves a thread's function calls std::terminate, so the join does not
    // return. The quotes in the message test the escaping in the report.
    std::thread([] { throw std::runtime_error("shelf \"7\" broke"); }).join();
}

TEST(CrashReporterDeathTest, AnUncaughtExceptionLeavesAFatalReport) {
    TempFolder folder;
    // The statement runs in a child process, so the installed handlers do not stay in this one;
    // the empty pattern accepts any error output.
    EXPECT_DEATH(
        {
            CrashReporter::Install(folder.path);
            ThrowOnAThread();
        },
        "");
    const fs::path reports = CrashReporter::ReportFolder(folder.path);
    ASSERT_TRUE(fs::exists(reports));
    std::vector<nlohmann::json> found;
    // Reading the first line with at() throws if a report is empty.
    for (const auto& entry : fs::directory_iterator(reports)) found.push_back(ReadLines(entry.path()).at(0));
    // Terminate normally ends in abort, which raises a signal of its own; that must not add a
    // second report.
    ASSERT_EQ(found.size(), 1u) << "one report per crash";
    EXPECT_EQ(found[0]["fatal"], true);
    EXPECT_EQ(found[0]["kind"], "uncaught_exception");
    EXPECT_EQ(found[0]["message"], "shelf \"7\" broke");
}

TEST(CrashReporterDeathTest, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
    TempFolder folder;
    // The child must die from the same signal it raised, so the handler may write its report but
    // not swallow the signal or exit normally.
    EXPECT_EXIT(
        {
            CrashReporter::Install(folder.path);
            raise(SIGFPE);
        },
        ::testing::KilledBySignal(SIGFPE), "");
    std::vector<nlohmann::json> found;
    for (const auto& entry : fs::directory_iterator(CrashReporter::ReportFolder(folder.path)))
        found.push_back(ReadLines(entry.path()).at(0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["kind"], "signal");
    // The report carries the signal's number, so different crashes can be told apart.
    EXPECT_EQ(found[0]["signal"], SIGFPE);
}

}  // namespace
