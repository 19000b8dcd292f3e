#pragma once

#include "services/ads/BaseAdService.h"
#include "services/ads/IMediationService.h"

class InterstitialAdService;

// Rewarded videos. The caller's action runs once, when a video that earned its reward closes; the
// music is paused while it plays. With none loaded the player is told so and a new load starts.
// A video that failed to show pays nothing. Networks report "rewarded" and "closed" in either
// order: a reward reported after the close of its show pays then, until the next show starts. A
// show whose close never comes ends after SHOW_TIME_LIMIT_SECONDS of real time, as a close when
// it earned its reward and as a failed show when not.
class RewardVideoService : public BaseAdService {
public:
    static constexpr const char* kNotAvailableKey = "STRING_ADS_NOT_AVAILABLE";
    static constexpr float SHOW_TIME_LIMIT_SECONDS = 180.0f;

    RewardVideoService(IMediationService& mediation, InterstitialAdService* interAd);

    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;
    void HideAd() override {}
    bool IsLoaded() override { return mediation_.IsRewardedVideoAvailable(); }
    void LoadAd() override { mediation_.LoadRewardedVideo(); }

private:
    void OnClosedStep();
    void OnShowFailed();
    void OnRewarded();
    void OnShowTimedOut(uint64_t show);

    IMediationService& mediation_;
    InterstitialAdService* interAd;
    bool rewardEarned_ = false;
    uint64_t show_ = 0;                   // counts the shows started
    std::function<void()> unpaidClosed_;  // the action of the last show, closed before its reward
};
