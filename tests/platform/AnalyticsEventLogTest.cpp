// The analytics event log in the player's data folder, through the facade and the local service.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/Port.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/foundation/SaveTestSupport.h"

namespace {

// A file that cannot be opened gives an empty list, and the newline after the last event adds no
// extra entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsEventLogTest, EventsAreAppendedAsJsonLinesOnceInitialisedWithoutNullFields) {
    savetest::TempFolder folder;
    engine::Application app;
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    auto* firebase = object->AddComponent<FirebaseManager>();
    auto* analytics = object->AddComponent<GameAnalytics>();
    LocalAnalyticsService::Settings settings;
    settings.folder = folder.path();
    settings.crashReports = false;
    // A constant time lets the written lines be compared as exact text.
    settings.clock = [] { return 1798279200.0; };
    auto service = std::make_shared<LocalAnalyticsService>(settings);
    firebase->SetService(service);
    // The manager was only added as a component, yet the port already finds it.
    ASSERT_EQ(Port<IFirebaseManager>(), firebase);

    Velmora::Libs::EventLevelStart early;
    early.level = "1";
    LogAnalyticEvent(early);  // before Init: dropped
    analytics->Init();
    service->JoinCheck();
    Velmora::Libs::EventLevelFail fail;
    fail.level = "3";
    fail.failcount = "2";
    LogAnalyticEvent(fail);
    Velmora::Libs::EventEarnVirtualCurrency earn;  // a name never set is left out
    earn.value = 50;
    earn.source = "win_claim_normal";
    LogAnalyticEvent(earn);

    // Whole lines are compared, so the order of the fields and their types count: "3" stays a
    // string and 50 a number. The level start logged before Init is absent, and so is the
    // currency's name, which was never set; it is left out rather than written as null.
    EXPECT_EQ(
        Lines(service->EventFile()),
        (std::vector<std::string>{
            R"({"time":1798279200.0,"event":"level_fail","params":{"level":"3","failcount":"2"}})",
            R"({"time":1798279200.0,"event":"earn_virtual_currency","params":{"value":50,"source":"win_claim_normal"}})"}));
}

// Talks to the service directly, without the facade. LogEvent has to return without throwing and
// must not create the missing folder or the file.
TEST(AnalyticsEventLogTest, AFolderThatCannotBeWrittenDropsTheEventsQuietly) {
    engine::Application app;
    LocalAnalyticsService::Settings settings;
    settings.folder = "/nonexistent-folder/for/sure";
    settings.crashReports = false;
    LocalAnalyticsService service(settings);
    service.LogEvent("tutorial_begin", {});
    EXPECT_FALSE(std::filesystem::exists(service.EventFile()));
}

}  // namespace
