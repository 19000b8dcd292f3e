// The rewarded-video service against a mediation whose notices the test raises in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/RewardVideoService.h"

namespace {

class ScriptedMediation : public IMediationService {
public:
    void SetConsent(bool) override {}
    void Init(const std::string&, const std::vector<AdUnit>&) override {}
    void ValidateIntegration() override {}
    void InitAdQuality(const std::string&) override {}
    void SetPaused(bool) override {}
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo() override { ++shows; }
    void LoadInterstitial() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    int shows = 0;
};

class RewardedVideo : public ::testing::Test {
protected:
    RewardedVideo() {
        AdsGameHooks::Current().pauseMusic = [this] { ++pauses; };
        AdsGameHooks::Current().resumeMusic = [this] { ++resumes; };
    }
    ~RewardedVideo() override { AdsGameHooks::Reset(); }
    void Show() {
        service.ShowAd("revive", {}, [this] { ++paid; });
    }
    void Notice(const std::string& name) {
        if (name == "rewarded") mediation.OnRewardedVideoRewarded.Invoke();
        if (name == "closed") mediation.OnRewardedVideoClosed.Invoke();
        if (name == "failed") mediation.OnRewardedVideoShowFailed.Invoke("no fill");
    }

    engine::Application app;
    ScriptedMediation mediation;
    RewardVideoService service{mediation, nullptr};
    int paid = 0;
    int pauses = 0;
    int resumes = 0;
};

// One show pays its reward once, whichever order the network reports "rewarded" and "closed" in;
// a show closed with no reward at all, or one that failed, pays nothing.
TEST_F(RewardedVideo, TheRewardOfAShowCountsInEitherOrderOfItsNotices) {
    struct Case {
        std::vector<std::string> notices;
        int paid;
    };
    const std::vector<Case> cases{
        {{"rewarded", "closed"}, 1},
        {{"closed", "rewarded"}, 1},
        {{"closed"}, 0},
        {{"failed", "rewarded"}, 0},
        {{"rewarded", "closed", "rewarded"}, 1},
        {{"closed", "rewarded", "rewarded"}, 1},
    };
    for (const Case& c : cases) {
        std::string order;
        for (const std::string& notice : c.notices) order += notice + " ";
        SCOPED_TRACE(order);
        paid = 0;
        Show();
        for (const std::string& notice : c.notices) Notice(notice);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(service.IsShow());
    }
    EXPECT_EQ(pauses, resumes);
    // A reward that comes only after the next show started belongs to that show.
    paid = 0;
    Show();
    Notice("closed");
    Show();
    Notice("rewarded");
    EXPECT_EQ(paid, 0);
    Notice("closed");
    EXPECT_EQ(paid, 1);
}

// A show whose close never comes ends at its time limit: the music plays again, the next request
// shows a video, and the show pays only when its reward was reported.
TEST_F(RewardedVideo, AShowThatNeverClosesEndsAtItsTimeLimit) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "not rewarded");
        paid = 0;
        const int showsBefore = mediation.shows;
        Show();
        if (rewarded) Notice("rewarded");
        app.Step(RewardVideoService::SHOW_TIME_LIMIT_SECONDS - 1);
        EXPECT_TRUE(service.IsShow()) << "a long video is not cut short";
        app.Step(2);
        app.Step(1.0f / 60.0f);
        EXPECT_FALSE(service.IsShow());
        EXPECT_EQ(pauses, resumes);
        EXPECT_EQ(paid, rewarded ? 1 : 0);
        Show();
        EXPECT_EQ(mediation.shows, showsBefore + 2);
        Notice("closed");
    }
}

}  // namespace
