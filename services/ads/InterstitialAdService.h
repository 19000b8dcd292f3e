#pragma once

#include <limits>

#include "services/ads/BaseAdService.h"
#include "services/ads/IMediationService.h"

// Full-screen ads between levels: only from stage 6 on, and 60 s of real time after the last
// interstitial or rewarded video closed. A failed load retries after 6, 36 and 216 s of game time.
class InterstitialAdService : public BaseAdService {
public:
    static constexpr float levelShowInter = 6;
    static constexpr float InterstitialIntervalTime = 60;

    explicit InterstitialAdService(IMediationService& mediation);

    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;
    void HideAd() override {}
    bool IsLoaded() override { return mediation_.IsInterstitialReady(); }
    void LoadAd() override;

    void ResetCooldownTime();
    float LastInterstitialAdsShowTime() const { return lastInterstitialAdsShowTime; }
    void SetLastInterstitialAdsShowTime(float time) { lastInterstitialAdsShowTime = time; }

    // The delay before the retry that follows the given count of failed loads in a row.
    static float RetryDelay(int countRetry);

private:
    void OnLoadFailed();
    void OnClosedStep();
    void OnShowFailed();

    IMediationService& mediation_;
    float lastInterstitialAdsShowTime = std::numeric_limits<float>::lowest();
};
