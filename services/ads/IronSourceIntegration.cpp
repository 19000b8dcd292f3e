/*
 * Starts the ad mediation and routes show, hide and readiness requests to its interstitial and
 * rewarded services. SetMediation must come before Init; the two services are created only when
 * the mediation reports that initialization is complete. Until then, and for a kind without a
 * service, ShowAd runs the close callback at once. OnDestroy takes the services down while the
 * mediation they subscribe to is still held.
 */
#include "services/ads/IronSourceIntegration.h"

#include "engine/core/Log.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/InterstitialAdService.h"
#include "services/ads/RewardVideoService.h"

IronSourceIntegration::IronSourceIntegration() = default;
IronSourceIntegration::~IronSourceIntegration() = default;

void IronSourceIntegration::SetMediation(std::shared_ptr<IMediationService> mediation, std::string appKey) {
    mediation_ = std::move(mediation);
    appKey_ = std::move(appKey);
}

void IronSourceIntegration::Init(bool consentValue) {
    if (initStarted_) return;
    if (!mediation_) {
        engine::Log::Error("[IronSourceIntegration] No ad mediation; every ad request answers at once");
        return;
    }
    // Set only once a mediation exists, so an Init that came too early can be repeated after
    // SetMediation.
    initStarted_ = true;
    impressionToken_ = mediation_->OnImpressionData.Add([](const std::string&) {});
    mediation_->SetConsent(consentValue);
    mediation_->Init(appKey_, {IMediationService::AdUnit::RewardedVideo,
                               IMediationService::AdUnit::Interstitial, IMediationService::AdUnit::Banner});
    initToken_ = mediation_->OnInitializationCompleted.Add([this] { OnInitializationCompleted(); });
    mediation_->ValidateIntegration();
}

void IronSourceIntegration::OnInitializationCompleted() {
    // A repeated completion event must not rebuild the services: that would destroy the current
    // ones along with any show in progress.
    if (initialized) return;
    mediation_->InitAdQuality(appKey_);
    interAdService = std::make_unique<InterstitialAdService>(*mediation_);
    // The rewarded service receives a raw pointer to the interstitial one, so that one is built
    // first and, in OnDestroy, released last.
    rewardVideoAdService = std::make_unique<RewardVideoService>(*mediation_, interAdService.get());
    initialized = true;
}

IAdService* IronSourceIntegration::RewardVideoAd() const {
    return rewardVideoAdService.get();
}
IAdService* IronSourceIntegration::InterAdService() const {
    return interAdService.get();
}

IAdService* IronSourceIntegration::GetAdServiceByType(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            return bannerAdService;
        case AdType::Inter:
            return interAdService.get();
        case AdType::Reward:
            return rewardVideoAdService.get();
        default:
            // A value missing from the AdType name table is logged as "?".
            engine::Log::Error(std::string("[IronSourceIntegration] Ad type not supported: ") +
                               std::string(molvane::EnumName(adType).value_or("?")));
            return nullptr;
    }
}

void IronSourceIntegration::ShowAd(const std::string& adWhere, AdType adType, const AdOptions& options,
                                   std::function<void()> onClosed) {
    // Before start-up the lookup is skipped, so early requests log no unsupported-type error.
    IAdService* service = initialized ? GetAdServiceByType(adType) : nullptr;
    // Remove-ads blocks the other kinds only; rewarded videos still play.
    const bool allowed = adType == AdType::Reward || !AdsGameHooks::IsRemovedAds();
    if (service && allowed) {
        service->ShowAd(adWhere, options, std::move(onClosed));
        return;
    }
    // onClosed is still intact here, since the move happens only in the branch that returns.
    if (onClosed) onClosed();
}

void IronSourceIntegration::HideAd(AdType adType) {
    if (!initialized) return;
    if (IAdService* service = GetAdServiceByType(adType)) service->HideAd();
}

bool IronSourceIntegration::IsRewardVideoAdLoaded() {
    return initialized && rewardVideoAdService && rewardVideoAdService->IsLoaded();
}

void IronSourceIntegration::OnApplicationPause(bool isPaused) {
    if (mediation_) mediation_->SetPaused(isPaused);
}

void IronSourceIntegration::OnDestroy() {
    rewardVideoAdService.reset();
    interAdService.reset();
    if (mediation_) {
        // The completion handler captures this object, and the shared mediation may outlive it, so
        // the subscription has to go.
        mediation_->OnInitializationCompleted.Remove(initToken_);
        mediation_->OnImpressionData.Remove(impressionToken_);
    }
    SingletonMono::OnDestroy();
}
