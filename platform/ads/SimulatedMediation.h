#pragma once

#include <memory>
#include <random>

#include "platform/ads/SimulatedAdUnit.h"
#include "services/ads/IMediationService.h"

// An in-process ad mediation: rewarded videos and interstitials with configurable fill, latency,
// show length and scripted outcomes. Its events are raised from the clock, which the main thread
// advances.
class SimulatedMediation : public IMediationService {
public:
    struct Settings {
        float initLatency = 1.0f;
        // Off: the mediation never finishes starting, as on a device without the ad network, so
        // the game's rewarded offers answer at once.
        bool starts = true;
        bool autoClose = true;  // headless: an ad closes after its show length
        SimulatedAdSettings rewarded;
        SimulatedAdSettings interstitial;
    };

    SimulatedMediation(Settings settings, SimulatedAdClock& clock, std::shared_ptr<std::mt19937> random);

    void SetConsent(bool consent) override { consent_ = consent; }
    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void ValidateIntegration() override;
    void InitAdQuality(const std::string& appKey) override { adQualityKey_ = appKey; }
    void SetPaused(bool paused) override { paused_ = paused; }

    void LoadRewardedVideo() override { rewarded_.Load(); }
    bool IsRewardedVideoAvailable() override { return rewarded_.Ready(); }
    void ShowRewardedVideo() override { rewarded_.Show(); }

    void LoadInterstitial() override { interstitial_.Load(); }
    bool IsInterstitialReady() override { return interstitial_.Ready(); }
    void ShowInterstitial() override { interstitial_.Show(); }

    SimulatedAdUnit& Rewarded() { return rewarded_; }
    SimulatedAdUnit& Interstitial() { return interstitial_; }
    // The ad on screen, if any (the overlay draws it).
    SimulatedAdUnit* Showing();
    bool Consent() const { return consent_; }
    bool Paused() const { return paused_; }
    const std::string& AppKey() const { return appKey_; }

private:
    Settings settings_;
    SimulatedAdClock& clock_;
    SimulatedAdUnit rewarded_;
    SimulatedAdUnit interstitial_;
    std::string appKey_;
    std::string adQualityKey_;
    bool consent_ = false;
    bool paused_ = false;
    bool initStarted_ = false;
};
