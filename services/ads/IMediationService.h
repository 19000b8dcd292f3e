#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

// The ad mediation service that serves rewarded videos and interstitials. Every event is raised on
// the main thread.
class IMediationService {
public:
    enum class AdUnit { RewardedVideo, Interstitial, Banner };

    virtual ~IMediationService() = default;

    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
    // A diagnostic check of the set-up, written to the log.
    virtual void ValidateIntegration() = 0;
    // The ad-quality companion.
    virtual void InitAdQuality(const std::string& appKey) = 0;
    virtual void SetPaused(bool paused) = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    engine::Event<> OnInitializationCompleted;
    engine::Event<std::string> OnImpressionData;

    engine::Event<> OnRewardedVideoOpened;
    engine::Event<> OnRewardedVideoClosed;
    engine::Event<> OnRewardedVideoAvailable;
    engine::Event<> OnRewardedVideoUnavailable;
    engine::Event<std::string> OnRewardedVideoShowFailed;
    // The viewer watched long enough to earn the reward.
    engine::Event<> OnRewardedVideoRewarded;
    engine::Event<> OnRewardedVideoClicked;

    engine::Event<> OnInterstitialReady;
    engine::Event<std::string> OnInterstitialLoadFailed;
    engine::Event<> OnInterstitialOpened;
    engine::Event<> OnInterstitialClicked;
    engine::Event<> OnInterstitialShowSucceeded;
    engine::Event<std::string> OnInterstitialShowFailed;
    engine::Event<> OnInterstitialClosed;
};
