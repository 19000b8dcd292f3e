#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "platform/LocalServiceStandIns.h"
#include "platform/ads/SimulatedAds.h"
#include "services/ads/AdMobIntegration.h"
#include "services/ads/GameAds.h"
#include "services/ads/IronSourceIntegration.h"
#include "tests/platform/AdTestScene.h"

namespace {

using Show = SimulatedAdSettings::Show;

// Keeps the registered modules in order without owning them.
struct RecordingRegistry : IPlayfabDataRegistry {
    std::vector<IPlayfabData*> modules;
    void RegisterPlayfabData(IPlayfabData* data) override { modules.push_back(data); }
};

// The facade over the stand-ins, as the game wires them: every placement reaches its ad through it.
class GameAdsFacade : public ::testing::Test {
protected:
    AdTestScene scene;
    RecordingRegistry registry;
    engine::GameObject* main = nullptr;
    GameAds* ads = nullptr;
    LocalServiceStandIns* standIns = nullptr;
    int paid = 0;

    // Set before Build, since the facade registers itself in its first frame; cleared in the
    // destructor body, while the registry member is still alive.
    GameAdsFacade() { PlayfabDataRegistry::Set(&registry); }
    ~GameAdsFacade() override { PlayfabDataRegistry::Clear(&registry); }

    void Build(std::function<void(SimulatedAds&)> script = nullptr) {
        main = engine::GameObject::Create("Main");
        ads = main->AddComponent<GameAds>();
        standIns = LocalServiceStandIns::Attach(main, {{}, false, 3, false});
        // Runs before the first frame, so scripted settings are in place when the ads start.
        if (script) script(*standIns->Ads());
        scene.app.Step(AdTestScene::kFrame);  // Start: the cloud module registers
    }
    SimulatedMediation& Mediation() { return *standIns->Ads()->Mediation(); }
    void Reward(const char* where = "time_up_revive_ads") {
        ads->ShowReward([this] { ++paid; }, where);
    }
};

TEST_F(GameAdsFacade, TheRecordRegistersAsTheCloudModuleGameAds) {
    Build();
    ASSERT_EQ(registry.modules.size(), 1u);
    EXPECT_EQ(registry.modules[0]->Key(), "GameAds");
    // The cast gives the address of the interface part of the object, which is what the registry
    // received.
    EXPECT_EQ(registry.modules[0], static_cast<IPlayfabData*>(ads));
}

TEST_F(GameAdsFacade, InterstitialRequestsAnswerAtOnceAndShowNothing) {
    Build();
    ads->Init();
    scene.stage = 20;
    scene.Run(3);
    // A request without a callback has to be accepted too.
    ads->ShowInterstitial(nullptr, "retry_level");
    ads->ShowInterstitial([this] { ++paid; }, "win_claim_normal");
    // No frame has run since the request, so the payment can only have come from inside the call.
    EXPECT_EQ(paid, 1) << "synchronously, before returning";
    EXPECT_EQ(Mediation().Showing(), nullptr);
}

TEST_F(GameAdsFacade, ARewardedRequestBeforeStartUpPaysAtOnceAfterItWithNoVideoItNeverPays) {
    // The first load is scripted to fail, so there is no video for the request that follows
    // start-up.
    Build([](SimulatedAds& sim) { sim.Mediation()->Rewarded().Settings().scriptedLoads = {false}; });
    ads->Init();
    // No frame has run since Init, so the mediation cannot be ready yet.
    Reward();
    EXPECT_EQ(paid, 1) << "the mediation has not started";
    scene.Run(3);
    Reward();
    ASSERT_EQ(scene.notices.size(), 1u);
    EXPECT_EQ(scene.notices[0],
              tessaro::localization::LocalizationManager::Instance()->GetString("STRING_ADS_NOT_AVAILABLE"));
    // Leaves time for a late payment, which must not come: the player was told there is no ad.
    scene.Run(10);
    EXPECT_EQ(paid, 1);
    Reward();  // the request's reload found one
    EXPECT_TRUE(scene.musicPaused);
    scene.Run(6);
    // Paid after the video has run, not when it was requested; the music resumes as well.
    EXPECT_EQ(paid, 2);
    EXPECT_FALSE(scene.musicPaused);
}

TEST_F(GameAdsFacade, RemoveAdsStopsBannerAndAppOpenButNotRewardedVideos) {
    Build();
    // Set before Init, so start-up already knows that no banner is wanted.
    ads->SetIsRemovedAds(true);
    ads->Init();
    scene.Run(3);
    EXPECT_EQ(AdMobIntegration::I()->Banner(), nullptr);
    ads->ShowBanner();
    // Leaving the game and coming back is the moment an app-open ad would show.
    scene.app.SetPaused(true);
    scene.app.SetPaused(false);
    EXPECT_EQ(standIns->Ads()->Network()->VisibleBanner(), nullptr);
    EXPECT_FALSE(standIns->Ads()->Network()->AppOpen().Showing());
    // A rewarded video is the player's own choice, so the purchase leaves it in place.
    Reward();
    EXPECT_NE(Mediation().Showing(), nullptr);
    scene.Run(6);
    EXPECT_EQ(paid, 1);
}

TEST_F(GameAdsFacade, ABannerShowsDuringPlayWithoutRemoveAds) {
    Build();
    ads->Init();
    scene.Run(3);
    ads->ShowBanner();
    scene.Run(1);
    EXPECT_NE(standIns->Ads()->Network()->VisibleBanner(), nullptr);
    AdMobIntegration::I()->HideAd(AdType::Banner);
    EXPECT_EQ(standIns->Ads()->Network()->VisibleBanner(), nullptr);
}

}  // namespace

namespace {

// The settings file of the ad stand-in can keep the ad network from starting, as on a device
// without it: every rewarded offer then pays at once and no video is shown, however long the game
// has run.
TEST_F(GameAdsFacade, WithTheNetworkSetNotToStartRewardedOffersPayAtOnceForGood) {
    // mkdtemp writes the final name over the six X characters, so it needs a buffer it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-nonetwork-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    for (const bool starts : {false, true}) {
        SCOPED_TRACE(starts ? "network starts" : "network does not start");
        std::ofstream(folder / "SimulatedAds.json")
            << (starts ? R"({"networkStarts": true})" : R"({"networkStarts": false})");
        main = engine::GameObject::Create("Main");
        ads = main->AddComponent<GameAds>();
        standIns = LocalServiceStandIns::Attach(main, {folder, false, 3, false});
        scene.app.Step(AdTestScene::kFrame);
        // The counter belongs to the fixture and would carry over from the first pass.
        paid = 0;
        ads->Init();
        scene.Run(5);
        Reward();
        if (starts) {
            EXPECT_EQ(paid, 0) << "a video is showing";
            EXPECT_NE(Mediation().Showing(), nullptr);
        } else {
            EXPECT_EQ(paid, 1);
            EXPECT_EQ(Mediation().Showing(), nullptr);
            // A second offer pays too, so the first was no one-time exception from start-up.
            Reward();
            EXPECT_EQ(paid, 2);
            EXPECT_TRUE(scene.notices.empty());
        }
        // The extra frame lets the engine finish the removal before the next pass creates another
        // Main.
        engine::Destroy(main);
        scene.app.Step(AdTestScene::kFrame);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
