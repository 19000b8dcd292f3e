/*
 * Keeps one app-open ad loaded ahead and shows it when the game returns to the foreground. LoadAd
 * drops the held ad and asks the network for another; OnLoaded stores the answer, hooks its events
 * and sets its expiry, or schedules a retry. Closing a shown ad starts the next load.
 */
#include "services/ads/AppOpenAdService.h"

#include "engine/time/DeviceClock.h"
#include "foundation/molvane/invoke/Invoker.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/IronSourceIntegration.h"

AppOpenAdService::AppOpenAdService(IAdNetwork& network, std::string unitId)
    : network_(network), adUnitId(std::move(unitId)) {
    LoadAd();
}

AppOpenAdService::~AppOpenAdService() {
    Release();
}

void AppOpenAdService::Release() {
    // The undo actions hold references to events inside the ad, so they must run before the ad is
    // released.
    for (auto& undo : adUnsubscribe_) undo();
    adUnsubscribe_.clear();
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AppOpenAdService::OnAppStateChanged(bool foreground) {
    if (!foreground || AdsGameHooks::IsRemovedAds()) return;
    if (IronSourceIntegration* mediation = IronSourceIntegration::I()) {
        // While a rewarded video or interstitial is on screen, a return to the game must not put a
        // second full-screen ad over it.
        const IAdService* reward = mediation->RewardVideoAd();
        const IAdService* inter = mediation->InterAdService();
        if ((reward && reward->IsShow()) || (inter && inter->IsShow())) return;
    }
    if (IsLoaded()) ShowAd(kPlacement, {}, nullptr);
}

bool AppOpenAdService::IsLoaded() {
    return appOpenAd && engine::DeviceClock::Now() < expireTime;
}

void AppOpenAdService::ShowAd(const std::string& where, const AdOptions& options,
                              std::function<void()> onClosed) {
    BaseAdService::ShowAd(where, options, std::move(onClosed));
    if (appOpenAd && appOpenAd->CanShowAd()) {
        appOpenAd->Show();
        return;
    }
    LoadAd();
}

void AppOpenAdService::LoadAd() {
    Release();
    network_.LoadAppOpenAd(adUnitId,
                           [life = Life(), this](std::shared_ptr<IAppOpenAd> ad, const std::string& error) {
                               // An answer that arrives after the service is destroyed finds the
                               // life token expired and is dropped.
                               if (life.lock()) OnLoaded(std::move(ad), error);
                           });
}

void AppOpenAdService::OnLoaded(std::shared_ptr<IAppOpenAd> ad, const std::string& error) {
    if (!ad || !error.empty()) {
        countRetry += 1;
        // The fourth failure in a row schedules nothing; only a successful load sets the count
        // back to zero.
        if (countRetry <= MaxRetry)
            Invoker::InvokeDelay(RetryDelay(countRetry), WhileAlive([this] { LoadAd(); }));
        return;
    }
    countRetry = 0;
    appOpenAd = std::move(ad);
    IAppOpenAd& held = *appOpenAd;
    auto keep = [this](engine::Event<>& event, std::function<void()> handler) {
        auto token = event.Add(std::move(handler));
        adUnsubscribe_.push_back([&event, token] { event.Remove(token); });
    };
    keep(held.OnAdFullScreenContentOpened, [this] { SetIsShow(true); });
    keep(held.OnAdFullScreenContentClosed, [this] {
        SetIsShow(false);
        // Moved out and cleared before the call, so a ShowAd made inside the callback can store a
        // new one that survives.
        auto onClosed = std::move(OnClosed);
        OnClosed = nullptr;
        LoadAd();
        if (onClosed) onClosed();
    });
    keep(held.OnAdPaid, [] {});
    keep(held.OnAdImpressionRecorded, [] {});
    keep(held.OnAdClicked, [] {});
    // An ad loaded at 10:00 counts until just before 14:00.
    expireTime = engine::DeviceClock::Now().AddHours(kExpireHours);
}
