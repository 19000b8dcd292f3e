/*
 * Checks when app-open and banner ads load, show, retry and stay away, against a simulated
 * network. Start builds the network and the integration and runs two seconds, ComeBack plays a
 * return to the app, and scene.Run moves the network's time on. The age of a loaded ad follows the
 * device clock instead, which tests advance separately. Settings and an already owned remove-ads
 * have to be chosen before Start, because the first loads happen inside it.
 */
#include <gtest/gtest.h>

#include "engine/time/DeviceClock.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedMediation.h"
#include "services/ads/AdMobIntegration.h"
#include "services/ads/AppOpenAdService.h"
#include "services/ads/BannerAdService.h"
#include "services/ads/GameAds.h"
#include "services/ads/IronSourceIntegration.h"
#include "services/iap/GamePurchaseEffects.h"
#include "tests/platform/AdTestScene.h"

namespace {

class AppOpenAndBannerAds : public ::testing::Test {
protected:
    std::shared_ptr<engine::FakeDeviceClock> deviceClock = std::make_shared<engine::FakeDeviceClock>();
    AdTestScene scene;
    std::shared_ptr<SimulatedAdNetwork> network;
    AdMobIntegration* integration = nullptr;

    AppOpenAndBannerAds() { engine::DeviceClock::Set(deviceClock); }
    ~AppOpenAndBannerAds() override { engine::DeviceClock::Reset(); }

    static SimulatedAdNetwork::Settings Defaults() {
        SimulatedAdNetwork::Settings s;
        s.initLatency = 1;
        s.appOpen.loadLatency = 0.5f;
        s.appOpen.showLength = 3;
        s.banner.loadLatency = 0.5f;
        return s;
    }
    // With the defaults the network is ready after 1 second and the first ads after another 0.5,
    // so the two seconds run here leave both loaded.
    void Start(SimulatedAdNetwork::Settings settings = Defaults()) {
        network = std::make_shared<SimulatedAdNetwork>(settings, scene.clock, scene.random);
        integration = scene.host->AddComponent<AdMobIntegration>();
        integration->SetNetwork(network, {"sim-app-open-unit", "sim-banner-unit"});
        integration->Init();
        scene.Run(2);  // the launch frame, the network's start-up, the first loads
    }
    // No frame passes between pause and resume, so an ad that is due must show during the resume
    // call itself.
    void ComeBack() {
        scene.app.SetPaused(true);
        scene.app.SetPaused(false);
    }
};

TEST_F(AppOpenAndBannerAds, TheLaunchNeverShowsAnAppOpenAdALaterReturnDoes) {
    Start();
    ASSERT_TRUE(integration->AppOpen()->IsLoaded());
    EXPECT_TRUE(network->DeliversOnMainThread());
    EXPECT_EQ(network->LastAppOpenUnit(), "sim-app-open-unit");
    EXPECT_FALSE(network->AppOpen().Showing()) << "the launch notice shows nothing";
    ComeBack();
    EXPECT_TRUE(network->AppOpen().Showing());
    EXPECT_TRUE(integration->AppOpen()->IsShow());
    EXPECT_EQ(integration->AppOpen()->AdWhere(), "open_ads");
    // The ad lasts 3 seconds, so 3.1 is just past its close. The next second covers the 0.5 the
    // replacement needs to load.
    scene.Run(3.1f);
    EXPECT_FALSE(integration->AppOpen()->IsShow());
    scene.Run(1);
    EXPECT_TRUE(integration->AppOpen()->IsLoaded()) << "a new one loads after the close";
}

TEST_F(AppOpenAndBannerAds, AnAppOpenAdCountsForFourHours) {
    // 239 minutes is one minute short of the limit and still shows. Exactly 4 hours already counts
    // as too old, so the limit itself is excluded.
    const std::pair<engine::TimeSpan, bool> cases[] = {
        {engine::TimeSpan::FromMinutes(239), true},
        {engine::TimeSpan::FromHours(4), false},
    };
    for (const auto& [held, shown] : cases) {
        // Each case gets a scene and a network of its own, so an ad shown or expired in one cannot
        // affect the other.
        AdTestScene fresh;
        auto net = std::make_shared<SimulatedAdNetwork>(Defaults(), fresh.clock, fresh.random);
        auto* ads = fresh.host->AddComponent<AdMobIntegration>();
        ads->SetNetwork(net, {"a", "b"});
        ads->Init();
        fresh.Run(2);
        // Ages the loaded ad without running a frame, so no replacement can load in between.
        deviceClock->Advance(held);
        fresh.app.SetPaused(true);
        fresh.app.SetPaused(false);
        EXPECT_EQ(net->AppOpen().Showing(), shown) << held.TotalMinutes();
        EXPECT_EQ(ads->AppOpen()->IsLoaded(), shown);
    }
}

TEST_F(AppOpenAndBannerAds, NoAppOpenAdOverAMediationAd) {
    SimulatedMediation::Settings settings;
    settings.initLatency = 0.1f;
    auto mediation = std::make_shared<SimulatedMediation>(settings, scene.clock, scene.random);
    auto* iron = scene.host->AddComponent<IronSourceIntegration>();
    iron->SetMediation(mediation, "85460dcd5");
    iron->Init(true);
    // The two seconds run by Start also bring up the mediation, which needs 0.1, and give its
    // reward ad time to load.
    Start();
    iron->ShowAd("time_up_revive_ads", AdType::Reward, {}, [] {});
    ASSERT_TRUE(iron->RewardVideoAd()->IsShow());
    ComeBack();
    EXPECT_FALSE(network->AppOpen().Showing());
}

TEST_F(AppOpenAndBannerAds, FailedLoadsOfBothKindsRetryAfter30_45And60SecondsThenStop) {
    SimulatedAdNetwork::Settings settings = Defaults();
    // Without latency a load fails as soon as it starts, so the gaps between load starts are the
    // retry delays themselves.
    settings.appOpen.loadLatency = 0;
    settings.banner.loadLatency = 0;
    // Four failures cover the first attempt and its three retries.
    settings.appOpen.scriptedLoads = {false, false, false, false};
    settings.banner.scriptedLoads = {false, false, false, false};
    Start(settings);
    // A reference, so the list grows as the test runs on.
    const auto& appOpenStarts = network->AppOpen().LoadStarts();
    ASSERT_EQ(appOpenStarts.size(), 1u);
    EXPECT_EQ(network->BannerLoads(), 1);
    // Runs up to 29.9 seconds after the first load started. If that was at 1 s and the clock is at
    // 2 s, it runs 1 + 29.9 - 2 = 28.9 seconds. The 0.2 that follows crosses the 30-second mark.
    scene.Run(static_cast<float>(appOpenStarts[0] + 29.9 - scene.clock.Now()));
    EXPECT_EQ(appOpenStarts.size(), 1u);
    EXPECT_EQ(network->BannerLoads(), 1);
    scene.Run(0.2f);
    EXPECT_EQ(appOpenStarts.size(), 2u);
    EXPECT_EQ(network->BannerLoads(), 2);
    // Covers the remaining two retries, then 200 seconds more to show that no fifth load comes.
    scene.Run(45 + 60 + 200);
    ASSERT_EQ(appOpenStarts.size(), 4u);
    EXPECT_EQ(network->BannerLoads(), 4);
    EXPECT_NEAR(appOpenStarts[1] - appOpenStarts[0], 30, 0.05);
    EXPECT_NEAR(appOpenStarts[2] - appOpenStarts[1], 45, 0.05);
    EXPECT_NEAR(appOpenStarts[3] - appOpenStarts[2], 60, 0.05);
    ComeBack();
    EXPECT_FALSE(network->AppOpen().Showing());
}

TEST_F(AppOpenAndBannerAds, RemoveAdsOwnedAtStartUpBuildsNeitherService) {
    // Set before Start because the integration decides while starting up whether to build the two
    // services. Both stay null, and the calls below must cope with that.
    scene.removedAds = true;
    Start();
    EXPECT_TRUE(integration->Initialized());
    EXPECT_EQ(integration->AppOpen(), nullptr);
    EXPECT_EQ(integration->Banner(), nullptr);
    integration->ShowNormalBannerAd("");
    ComeBack();
    EXPECT_TRUE(network->BannerViews().empty());
    EXPECT_FALSE(network->AppOpen().Showing());
}

TEST_F(AppOpenAndBannerAds, RemoveAdsBoughtDuringTheRunStopsBannerAndAppOpen) {
    Start();
    scene.removedAds = true;
    int called = 0;
    const int loads = network->BannerLoads();
    // The services exist here, so the ownership has to be checked again at the time of the
    // request. The callback still runs once, so a caller waiting for it can go on.
    integration->ShowAd("", AdType::Banner, {}, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(network->BannerLoads(), loads) << "no new banner";
    ComeBack();
    EXPECT_FALSE(network->AppOpen().Showing());
}

TEST_F(AppOpenAndBannerAds, BuyingRemoveAdsTakesTheBannerOnScreenDownAtOnce) {
    Start();
    auto* ads = scene.host->AddComponent<GameAds>();
    ASSERT_NE(network->VisibleBanner(), nullptr);
    // The purchase effect is given neither the ads nor the network, and no frame runs before the
    // check: the banner goes during the call.
    GamePurchaseEffects().RemoveAds();
    EXPECT_TRUE(ads->IsRemovedAds());
    EXPECT_EQ(network->VisibleBanner(), nullptr);
}

TEST_F(AppOpenAndBannerAds, ShowingTheBannerReplacesItByAFreshOneAndHidingHidesIt) {
    Start();
    // This view is replaced by the next show request, so first is not used after that.
    SimulatedBannerView* first = network->VisibleBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AdUnitId(), "sim-banner-unit");
    integration->ShowNormalBannerAd("");
    EXPECT_EQ(network->VisibleBanner(), nullptr) << "the old view is gone, the new one loads";
    // Just longer than the 0.5 seconds a banner takes to load.
    scene.Run(0.6f);
    ASSERT_NE(network->VisibleBanner(), nullptr);
    EXPECT_TRUE(network->VisibleBanner()->Extras().empty());
    integration->HideAd(AdType::Banner);
    EXPECT_EQ(network->VisibleBanner(), nullptr);
}

TEST_F(AppOpenAndBannerAds, ACollapsibleBannerWithAutoHideBecomesANormalOneAfterFourTenths) {
    Start();
    integration->ShowCollapsibleBannerAd("", true);
    // The banner loads at 0.5 s and has been up for 0.05 at this point. The next run brings that
    // to 0.35, still under 0.4, and the one after to 0.55, which is past the switch. The final 0.6
    // covers the normal banner's own 0.5-second load.
    scene.Run(0.55f);
    SimulatedBannerView* collapsible = network->VisibleBanner();
    ASSERT_NE(collapsible, nullptr);
    EXPECT_EQ(collapsible->Extras().at("collapsible"), "bottom");
    EXPECT_EQ(collapsible->Extras().at("collapsible_request_id").size(), 36u);
    scene.Run(0.3f);
    EXPECT_NE(network->VisibleBanner(), nullptr) << "still collapsible before 0.4 s";
    scene.Run(0.2f);
    scene.Run(0.6f);
    ASSERT_NE(network->VisibleBanner(), nullptr);
    EXPECT_TRUE(network->VisibleBanner()->Extras().empty()) << "a normal banner now";
}

TEST_F(AppOpenAndBannerAds, BeforeTheNetworkIsReadyRequestsAnswerAtOnce) {
    network = std::make_shared<SimulatedAdNetwork>(Defaults(), scene.clock, scene.random);
    integration = scene.host->AddComponent<AdMobIntegration>();
    integration->SetNetwork(network, {"a", "b"});
    // No frame is run after Init, so the network's one-second start-up cannot have finished. The
    // request is answered all the same instead of being held back.
    integration->Init();
    int called = 0;
    integration->ShowAd("", AdType::Banner, {}, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(integration->Initialized());
}

}  // namespace
