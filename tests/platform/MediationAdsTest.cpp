/*
 * Drives the ad integration against a scripted mediation on a scene clock, so that load times,
 * show lengths and failures play out in simulated seconds. The fixture wires the two together; a
 * typical test runs the scene through start-up and the first load, asks for an ad, and compares
 * the callback count and the music state before and after the close. Scripts in the settings
 * decide how the first loads or shows end, so they have to be filled in before the mediation is
 * built.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "platform/ads/SimulatedMediation.h"
#include "services/ads/InterstitialAdService.h"
#include "services/ads/IronSourceIntegration.h"
#include "tests/platform/AdTestScene.h"

namespace {

using Show = SimulatedAdSettings::Show;

class MediationAds : public ::testing::Test {
protected:
    AdTestScene scene;
    std::shared_ptr<SimulatedMediation> mediation;
    IronSourceIntegration* integration = nullptr;
    // Counts callback runs for both ad kinds. For an interstitial a run means that the caller may
    // go on, with or without an ad.
    int paid = 0;

    void Start(SimulatedMediation::Settings settings = Defaults()) {
        mediation = std::make_shared<SimulatedMediation>(settings, scene.clock, scene.random);
        integration = scene.host->AddComponent<IronSourceIntegration>();
        // Set before Init, so that Init starts this mediation. With Defaults it is ready at 1 s
        // and the first ads are loaded at about 1.5 s.
        integration->SetMediation(mediation, "85460dcd5");
        integration->Init(true);
    }
    static SimulatedMediation::Settings Defaults() {
        SimulatedMediation::Settings s;
        s.initLatency = 1;
        s.rewarded.loadLatency = 0.5f;
        s.rewarded.showLength = 5;
        s.interstitial.loadLatency = 0.5f;
        s.interstitial.showLength = 3;
        return s;
    }
    void ShowReward(const std::string& where = "time_up_revive_ads") {
        integration->ShowAd(where, AdType::Reward, {}, [this] { ++paid; });
    }
    void ShowInter(const std::string& where = "retry_level") {
        integration->ShowAd(where, AdType::Inter, {}, [this] { ++paid; });
    }
};

TEST_F(MediationAds, BeforeTheMediationIsReadyEveryRequestAnswersAtOnce) {
    Start();
    ShowReward();
    ShowInter();
    // Both callbacks ran inside ShowAd. Even the rewarded request is paid here without a video,
    // unlike one made after start-up with no video loaded, which is dropped.
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(scene.musicPauses, 0);
    EXPECT_FALSE(integration->Initialized());
    scene.Run(1.1f);
    EXPECT_TRUE(integration->Initialized());
    EXPECT_TRUE(mediation->Consent());
    EXPECT_EQ(mediation->AppKey(), "85460dcd5");
}

TEST_F(MediationAds, AWatchedVideoPausesTheMusicAndPaysOnceWhenItCloses) {
    scene.removedAds = true;  // rewarded videos stay on
    Start();
    scene.Run(2);
    ASSERT_TRUE(integration->IsRewardVideoAdLoaded());
    ShowReward();
    EXPECT_TRUE(scene.musicPaused);
    EXPECT_TRUE(integration->RewardVideoAd()->IsShow());
    EXPECT_EQ(integration->RewardVideoAd()->AdWhere(), "time_up_revive_ads");
    scene.Run(4.9f);
    EXPECT_EQ(paid, 0) << "nothing before the close";
    scene.Run(0.2f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(scene.musicPaused);
    EXPECT_FALSE(integration->RewardVideoAd()->IsShow());
    scene.Run(10);
    EXPECT_EQ(paid, 1) << "one callback per video";
    EXPECT_TRUE(integration->IsRewardVideoAdLoaded()) << "the next video loads after the close";
}

TEST_F(MediationAds, AVideoPaysOnlyWhenWatchedAndAlwaysGivesTheMusicBackAndLoadsAgain) {
    struct Case {
        Show outcome;
        int paid;
    };
    for (const Case c : {Case{Show::Watched, 1}, Case{Show::ClosedEarly, 0}, Case{Show::FailedToShow, 0}}) {
        AdTestScene fresh;  // each case on its own scene
        SimulatedMediation::Settings settings = Defaults();
        settings.rewarded.scriptedShows = {c.outcome};
        auto sim = std::make_shared<SimulatedMediation>(settings, fresh.clock, fresh.random);
        auto* ads = fresh.host->AddComponent<IronSourceIntegration>();
        ads->SetMediation(sim, "85460dcd5");
        ads->Init(true);
        fresh.Run(2);
        int got = 0;
        ads->ShowAd("buy_booster_free_ads", AdType::Reward, {}, [&] { ++got; });
        // 8 s covers the 5 s video and the 0.5 s load that follows it.
        fresh.Run(8);
        EXPECT_EQ(got, c.paid) << static_cast<int>(c.outcome);
        EXPECT_FALSE(fresh.musicPaused) << static_cast<int>(c.outcome);
        EXPECT_FALSE(ads->RewardVideoAd()->IsShow());
        EXPECT_TRUE(ads->IsRewardVideoAdLoaded()) << "loads again: " << static_cast<int>(c.outcome);
        // Takes the component down while fresh is still alive, with one more step after Destroy,
        // before the clock and random source behind it go away.
        ads->gameObject()->SetActive(false);
        engine::Destroy(ads);
        fresh.app.Step(AdTestScene::kFrame);
    }
}

TEST_F(MediationAds, WithNoVideoLoadedThePlayerIsToldAndANewLoadStarts) {
    SimulatedMediation::Settings settings = Defaults();
    settings.rewarded.scriptedLoads = {false};
    Start(settings);
    scene.Run(2);
    ASSERT_FALSE(integration->IsRewardVideoAdLoaded());
    ShowReward();
    ASSERT_EQ(scene.notices.size(), 1u);
    EXPECT_NE(scene.notices[0].find("STRING_ADS_NOT_AVAILABLE"), std::string::npos);
    EXPECT_EQ(scene.musicPauses, 0);
    // The load begun by the request needs 0.5 s, so a video is ready after this, yet the request
    // itself stays unpaid.
    scene.Run(1);
    EXPECT_EQ(paid, 0) << "the request is dropped";
    EXPECT_TRUE(integration->IsRewardVideoAdLoaded()) << "the request started a load";
    EXPECT_EQ(mediation->Rewarded().LoadStarts().size(), 2u);
}

TEST_F(MediationAds, InterstitialsNeedStageSixAndSixtySecondsAfterTheLastClose) {
    Start();
    scene.Run(2);
    scene.stage = 5;
    // At stage 5 the callback runs at once and the ad loaded at start-up stays unused, so the load
    // count remains 1.
    ShowInter();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(integration->InterAdService()->IsShow());
    EXPECT_EQ(mediation->Interstitial().LoadStarts().size(), 1u) << "no load at stage 5";

    scene.stage = 6;
    ShowInter();  // first of the run: the interval test passes
    EXPECT_TRUE(integration->InterAdService()->IsShow());
    EXPECT_TRUE(scene.musicPaused);
    EXPECT_EQ(paid, 1);
    scene.Run(3.1f);
    EXPECT_EQ(paid, 2);
    EXPECT_FALSE(scene.musicPaused);

    // A rewarded video's close restarts the interval too.
    ShowReward();
    scene.Run(5.1f);
    ASSERT_EQ(paid, 3);
    // The video closed about 0.1 s ago, so this comes to some 58.9 s after the close; the 1.1 s
    // further down brings it to 60.
    scene.Run(58.8f);
    ShowInter();
    EXPECT_EQ(paid, 4) << "59 s after the close: at once";
    EXPECT_FALSE(integration->InterAdService()->IsShow());
    scene.Run(1.1f);
    ShowInter();
    EXPECT_TRUE(integration->InterAdService()->IsShow()) << "60 s after the close: an ad";
}

TEST_F(MediationAds, AnInterstitialThatFailsToShowGivesTheMusicBackAndLetsTheCallerGoOn) {
    SimulatedMediation::Settings settings = Defaults();
    settings.interstitial.scriptedShows = {Show::FailedToShow};
    Start(settings);
    scene.stage = 8;
    scene.Run(2);
    ShowInter("time_up_giveup_ads");
    EXPECT_TRUE(scene.musicPaused);
    // The failed show is reported on the next frame, not inside ShowInter, so the music is paused
    // for one step.
    scene.app.Step(AdTestScene::kFrame);
    EXPECT_FALSE(scene.musicPaused);
    EXPECT_EQ(paid, 1) << "the give-up goes on";
    EXPECT_FALSE(integration->InterAdService()->IsShow());
    scene.Run(1);
    ShowInter();
    EXPECT_TRUE(integration->InterAdService()->IsShow()) << "loaded again, and no interval: no ad was seen";
}

TEST_F(MediationAds, RemoveAdsStopsInterstitialsButNotRewardedVideos) {
    Start();
    scene.stage = 10;
    scene.Run(2);
    scene.removedAds = true;
    // With stage 10, an ad loaded and no earlier close, the other conditions pass and the flag
    // alone holds the interstitial back.
    ShowInter();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(integration->InterAdService()->IsShow());
    ShowReward();
    EXPECT_TRUE(integration->RewardVideoAd()->IsShow());
}

TEST_F(MediationAds, FailedInterstitialLoadsRetryAfter6_36And216SecondsOfGameTime) {
    SimulatedMediation::Settings settings = Defaults();
    settings.interstitial.loadLatency = 0;
    settings.interstitial.scriptedLoads = {false, false, false, false};
    Start(settings);
    scene.Run(1.05f);  // start-up: the first load fails at once
    // A reference to the live list: loads started during the long run below appear in it.
    const auto& starts = mediation->Interstitial().LoadStarts();
    ASSERT_EQ(starts.size(), 1u);
    // The three waits add up to 258 s; the last 60 s leave time to see that no load follows the
    // fourth failure.
    scene.Run(6 + 36 + 216 + 60);
    ASSERT_EQ(starts.size(), 4u) << "three retries, then nothing";
    const double expected[] = {6, 36, 216};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(starts[i + 1] - starts[i], expected[i], 0.05) << i;
    EXPECT_EQ(integration->Interstitial()->CountRetry(), 4);
}

TEST_F(MediationAds, RetriesWaitWhileGameTimeIsFrozen) {
    SimulatedMediation::Settings settings = Defaults();
    settings.interstitial.loadLatency = 0;
    settings.interstitial.scriptedLoads = {false};
    Start(settings);
    scene.Run(1.05f);
    engine::Time::SetTimeScale(0);
    // 30 s of frames is five times the 6 s wait, but at scale 0 it adds no game time. The wait
    // goes on once the scale is back at 1.
    scene.Run(30);
    EXPECT_EQ(mediation->Interstitial().LoadStarts().size(), 1u);
    engine::Time::SetTimeScale(1);
    scene.Run(6.1f);
    EXPECT_EQ(mediation->Interstitial().LoadStarts().size(), 2u);
}

TEST_F(MediationAds, ThePauseStateReachesTheMediation) {
    Start();
    scene.app.SetPaused(true);
    EXPECT_TRUE(mediation->Paused());
    scene.app.SetPaused(false);
    EXPECT_FALSE(mediation->Paused());
}

}  // namespace
