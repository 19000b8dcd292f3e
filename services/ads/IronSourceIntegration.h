#pragma once

#include <memory>
#include <string>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/ads/AdType.h"
#include "services/ads/IAdService.h"
#include "services/ads/IMediationService.h"

class InterstitialAdService;
class RewardVideoService;

// Starts the ad mediation and, once it reports ready, one service per ad kind (rewarded video and
// interstitial); routes show and hide requests by kind. Until it is ready every request answers at
// once.
class IronSourceIntegration : public molvane::SingletonMono<IronSourceIntegration> {
public:
    IronSourceIntegration();
    ~IronSourceIntegration() override;

    // The mediation and its application key; set before Init.
    void SetMediation(std::shared_ptr<IMediationService> mediation, std::string appKey);
    const std::string& AppKey() const { return appKey_; }

    void Init(bool consentValue);
    bool Initialized() const { return initialized; }

    void ShowAd(const std::string& adWhere, AdType adType, const AdOptions& options,
                std::function<void()> onClosed);
    void HideAd(AdType adType);
    // Null for a kind this integration does not serve (logged as a caller error).
    IAdService* GetAdServiceByType(AdType adType);
    bool IsRewardVideoAdLoaded();

    IAdService* RewardVideoAd() const;
    IAdService* InterAdService() const;
    InterstitialAdService* Interstitial() const { return interAdService.get(); }

protected:
    void OnApplicationPause(bool isPaused) override;
    void OnDestroy() override;

private:
    void OnInitializationCompleted();

    std::shared_ptr<IMediationService> mediation_;
    std::string appKey_;
    bool initialized = false;
    bool initStarted_ = false;
    std::unique_ptr<InterstitialAdService> interAdService;
    std::unique_ptr<RewardVideoService> rewardVideoAdService;
    IAdService* bannerAdService = nullptr;  // this integration serves no banner
    engine::Event<>::Token initToken_ = engine::Event<>::kNoToken;
    engine::Event<std::string>::Token impressionToken_ = engine::Event<std::string>::kNoToken;
};
