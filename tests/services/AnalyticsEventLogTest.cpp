// The analytics event log and the ads facade with no ad network started.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/Port.h"
#include "services/ads/GameAds.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/foundation/SaveTestSupport.h"

namespace {

// Returns the lines without their newlines. A file that can't be opened gives an empty list,
// because the first getline fails.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsEventLogTest, EventsAreAppendedAsJsonLinesOnceInitialisedWithoutNullFields) {
    savetest::TempFolder folder;
    engine::Application app;
    auto* analytics = engine::GameObject::Create("Analytics")->AddComponent<GameAnalytics>();
    analytics->SetDataFolder(folder.path());
    // A constant time makes the "time" field of the expected lines predictable.
    analytics->Firebase().SetClock([] { return 1798279200.0; });
    // The port has to lead to this object's own manager, the one given the fixed clock, or the
    // events below would not end up in the file being read.
    ASSERT_EQ(Port<IFirebaseManager>(), &analytics->Firebase());

    Velmora::Libs::EventLevelStart early;
    early.level = "1";
    LogAnalyticEvent(early);  // before Init: dropped
    analytics->Init();
    Velmora::Libs::EventLevelFail fail;
    fail.level = "3";
    fail.failcount = "2";
    LogAnalyticEvent(fail);
    Velmora::Libs::EventEarnVirtualCurrency earn;  // a name never set is left out
    earn.value = 50;
    earn.source = "win_claim_normal";
    LogAnalyticEvent(earn);

    // The whole list is compared, so the dropped early event must leave no line and the others
    // must keep their call order. Being a text comparison, it also fixes the field order and the
    // types: level "3" stays a string while value 50 is a number.
    EXPECT_EQ(
        Lines(folder.path() / FirebaseManager::EVENT_LOG_FILE),
        (std::vector<std::string>{
            R"({"time":1798279200.0,"event":"level_fail","params":{"level":"3","failcount":"2"}})",
            R"({"time":1798279200.0,"event":"earn_virtual_currency","params":{"value":50,"source":"win_claim_normal"}})"}));
}

TEST(AnalyticsEventLogTest, AFolderThatCannotBeWrittenDropsTheEventsQuietly) {
    engine::Application app;
    FirebaseManager firebase;
    // The parent folders don't exist, so the log can't be opened. Logging afterwards must neither
    // throw nor create the path.
    firebase.Initialise("/nonexistent-folder/for/sure/events.jsonl");
    Velmora::Libs::EventTutorialBegin begin;
    firebase.LogEventIgnoreAllNull(begin);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/for/sure/events.jsonl"));
}

TEST(GameAdsTest, WithoutAnAdNetworkEveryAdAnswersAtOnce) {
    engine::Application app;
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<GameAds>();
    ASSERT_EQ(Port<IGameAds>(), ads);
    int rewarded = 0, shown = 0;
    // The counters are checked without stepping a frame, so the callbacks have to run inside these
    // calls. The reward is granted even though no video was shown.
    ads->ShowReward([&] { ++rewarded; }, "time_up_revive_ads");
    ads->ShowInterstitial([&] { ++shown; }, "retry_level");
    // An empty callback must be accepted; calling an empty std::function would throw.
    ads->ShowInterstitial({}, "retry_level");
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ads->IsRemovedAds());
    ads->SetData(R"({"isRemovedAds":true})");
    EXPECT_TRUE(ads->IsRemovedAds());
    EXPECT_EQ(ads->SaveKey(), "GameAds");
}

}  // namespace
