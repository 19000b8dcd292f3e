#pragma once

#include <memory>
#include <string>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "services/ads/AdType.h"
#include "services/ads/IAdNetwork.h"
#include "services/ads/IAdService.h"

class AppOpenAdService;
class BannerAdService;

// Starts the second ad network and serves its app-open ad, shown when the player returns to the
// game, and the bottom banner. Neither is built when remove-ads is owned when the network is ready.
class AdMobIntegration : public molvane::SingletonMono<AdMobIntegration> {
public:
    struct AdUnits {
        std::string appOpen;
        std::string banner;
    };

    AdMobIntegration();
    ~AdMobIntegration() override;

    // The network and its ad unit ids; set before Init.
    void SetNetwork(std::shared_ptr<IAdNetwork> network, AdUnits units);

    void Init();
    bool Initialized() const { return initialized; }

    void ShowNormalBannerAd(const std::string& adWhere);
    void ShowCollapsibleBannerAd(const std::string& adWhere, bool isAutoHide);
    void ShowAd(const std::string& adWhere, AdType adType, const AdOptions& options,
                std::function<void()> onClosed);
    void HideAd(AdType adType);
    IAdService* GetAdServiceByType(AdType adType);

    AppOpenAdService* AppOpen() const { return appOpenAdService.get(); }
    BannerAdService* Banner() const { return bannerAdService.get(); }

protected:
    // Our engine sends no resume notice at launch: the first frame stands for it.
    void Start() override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroy() override;

private:
    void OnResume();

    std::shared_ptr<IAdNetwork> network_;
    AdUnits units_;
    bool initialized = false;
    bool initStarted_ = false;
    bool isOpenFirstTime = true;
    std::unique_ptr<AppOpenAdService> appOpenAdService;
    std::unique_ptr<BannerAdService> bannerAdService;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
