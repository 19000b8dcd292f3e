/*
 * Starts the ad network and passes requests on to the app-open and banner services. SetNetwork has
 * to come before Init, and the services come into being only once the network reports that it is
 * ready and ads are not removed. Showing, hiding and resuming therefore all allow for a service
 * that does not exist.
 */
#include "services/ads/AdMobIntegration.h"

#include "engine/core/Log.h"
#include "services/ads/AdmobOptionKey.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/AppOpenAdService.h"
#include "services/ads/BannerAdService.h"

AdMobIntegration::AdMobIntegration() = default;
AdMobIntegration::~AdMobIntegration() = default;

void AdMobIntegration::SetNetwork(std::shared_ptr<IAdNetwork> network, AdUnits units) {
    network_ = std::move(network);
    units_ = std::move(units);
}

void AdMobIntegration::Init() {
    if (initStarted_) return;
    if (!network_) {
        engine::Log::Error("[AdMobIntegration] No ad network; no banner or app-open ad is shown");
        return;
    }
    // Set only once a network is present, so an Init that came too early can be repeated after
    // SetNetwork.
    initStarted_ = true;
    network_->SetDeliverEventsOnMainThread(true);
    // The callback keeps only a weak hold on life_, which OnDestroy resets. It tests that first,
    // so a late report returns before it touches a member.
    std::weak_ptr<int> alive = life_;
    network_->Initialize([this, alive] {
        if (!alive.lock() || initialized) return;
        initialized = true;
        // With ads removed the integration counts as initialized but has no services, so a ShowAd
        // call goes straight to onClosed.
        if (AdsGameHooks::IsRemovedAds()) return;
        appOpenAdService = std::make_unique<AppOpenAdService>(*network_, units_.appOpen);
        bannerAdService = std::make_unique<BannerAdService>(*network_, units_.banner);
    });
}

void AdMobIntegration::ShowNormalBannerAd(const std::string& adWhere) {
    ShowAd(adWhere, AdType::Banner, {{AdmobOptionKey::IS_COLLAPSIBLE_BANNER, "false"}}, nullptr);
}

void AdMobIntegration::ShowCollapsibleBannerAd(const std::string& adWhere, bool isAutoHide) {
    ShowAd(adWhere, AdType::Banner,
           {{AdmobOptionKey::IS_COLLAPSIBLE_BANNER, "true"},
            {AdmobOptionKey::IS_COLLAPSIABLE_BANNER_AUTO_HIDE, isAutoHide ? "true" : "false"}},
           nullptr);
}

IAdService* AdMobIntegration::GetAdServiceByType(AdType adType) {
    switch (adType) {
        case AdType::AppOpenAd:
            return appOpenAdService.get();
        case AdType::Banner:
            return bannerAdService.get();
        default:
            engine::Log::Error(std::string("[AdMobIntegration] Ad type not supported: ") +
                               std::string(molvane::EnumName(adType).value_or("?")));
            return nullptr;
    }
}

void AdMobIntegration::ShowAd(const std::string& adWhere, AdType adType, const AdOptions& options,
                              std::function<void()> onClosed) {
    IAdService* service = initialized ? GetAdServiceByType(adType) : nullptr;
    // Removing ads blocks banner and app-open ads but does not rule out the reward type.
    const bool allowed = adType == AdType::Reward || !AdsGameHooks::IsRemovedAds();
    if (service && allowed && service->IsLoaded()) {
        service->ShowAd(adWhere, options, std::move(onClosed));
        return;
    }
    // When nothing is shown the closing callback still runs, before ShowAd returns, so a caller
    // that waits for it can go on.
    if (onClosed) onClosed();
}

void AdMobIntegration::HideAd(AdType adType) {
    if (!initialized) return;
    if (IAdService* service = GetAdServiceByType(adType)) service->HideAd();
}

void AdMobIntegration::Start() {
    // Counts the start as a resume, which uses up isOpenFirstTime if it is still set; a later
    // return to the game then reaches the app-open service.
    OnApplicationPause(false);
}

void AdMobIntegration::OnApplicationPause(bool isPaused) {
    if (!isPaused) OnResume();
}

void AdMobIntegration::OnResume() {
    if (isOpenFirstTime) {
        isOpenFirstTime = false;
        return;
    }
    if (appOpenAdService) appOpenAdService->OnAppStateChanged(true);
}

void AdMobIntegration::OnDestroy() {
    appOpenAdService.reset();
    bannerAdService.reset();
    life_.reset();
    SingletonMono::OnDestroy();
}
