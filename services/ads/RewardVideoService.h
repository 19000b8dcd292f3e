#pragma once

#include "services/ads/BaseAdService.h"
#include "services/ads/IMediationService.h"

class InterstitialAdService;

// Rewarded videos. The caller's action runs once, when a video that earned its reward closes; the
// music is paused while it plays. With none loaded the player is told so and a new load starts.
// A video closed before it earned its reward, or one that failed to show, pays nothing.
class RewardVideoService : public BaseAdService {
public:
    static constexpr const char* kNotAvailableKey = "STRING_ADS_NOT_AVAILABLE";

    RewardVideoService(IMediationService& mediation, InterstitialAdService* interAd);

    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;
    void HideAd() override {}
    bool IsLoaded() override { return mediation_.IsRewardedVideoAvailable(); }
    void LoadAd() override { mediation_.LoadRewardedVideo(); }

private:
    void OnClosedStep();
    void OnShowFailed();

    IMediationService& mediation_;
    InterstitialAdService* interAd;
    bool rewardEarned_ = false;
};
