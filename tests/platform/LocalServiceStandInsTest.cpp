#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "gameplay/ports/AnalyticsEvents.h"
#include "platform/LocalServiceStandIns.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "services/ads/IronSourceIntegration.h"
#include "services/analytics/FirebaseManager.h"
#include "tests/platform/AdTestScene.h"

namespace {

namespace fs = std::filesystem;

TEST(LocalServiceStandIns, TheWrappersOnTheMainObjectReachTheStandInsOfTheDataFolder) {
    std::string pattern = (fs::temp_directory_path() / "shelfwise-standins-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the writable buffer of pattern.
    const fs::path folder = mkdtemp(pattern.data());
    std::ofstream(folder / "SimulatedAds.json") << R"({"bannerUnitId":"unit-from-file","initLatency":0.25})";
    {
        // The inner block ends the scene before the folder is deleted.
        AdTestScene scene;
        engine::GameObject* main = engine::GameObject::Create("Main");
        LocalServiceStandIns* standIns = LocalServiceStandIns::Attach(main, {folder, false, 5, false});
        EXPECT_EQ(standIns->Ads()->Overlay(), nullptr) << "headless: no overlay";
        EXPECT_EQ(standIns->Ads()->Settings().bannerUnitId, "unit-from-file");

        FirebaseManager* analytics = main->GetComponent<FirebaseManager>();
        ASSERT_NE(analytics, nullptr);
        analytics->Init();
        standIns->Analytics()->JoinCheck();
        analytics->LogEventIgnoreAllNull(Velmora::Libs::EventTutorialBegin{});
        std::ifstream in(standIns->Analytics()->EventFile());
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_NE(line.find("\"tutorial_begin\""), std::string::npos);

        IronSourceIntegration* mediation = main->GetComponent<IronSourceIntegration>();
        ASSERT_NE(mediation, nullptr);
        mediation->Init(true);
        // 0.3 s passes the 0.25 s initLatency taken from the file.
        scene.Run(0.3f);
        EXPECT_TRUE(mediation->Initialized()) << "the pump drives the simulated networks";
    }
    fs::remove_all(folder);
}

}  // namespace
