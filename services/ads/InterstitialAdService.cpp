/*
 * Shows mediation interstitials between levels and keeps one requested ahead. ShowAd checks the
 * stage, the interval and readiness; a refusal runs the caller's callback at once, so the game
 * goes on. An accepted show pauses the music and sets the showing flag, and the closed or failed
 * event undoes both, loads the next ad and runs the callback.
 */
#include "services/ads/InterstitialAdService.h"

#include <cmath>

#include "engine/time/Time.h"
#include "foundation/molvane/invoke/Invoker.h"
#include "services/ads/AdsGameHooks.h"

InterstitialAdService::InterstitialAdService(IMediationService& mediation) : mediation_(mediation) {
    Subscribe(mediation_.OnInterstitialReady, [this] { countRetry = 0; });
    Subscribe(mediation_.OnInterstitialLoadFailed, [this](const std::string&) { OnLoadFailed(); });
    Subscribe(mediation_.OnInterstitialOpened, [] {});
    Subscribe(mediation_.OnInterstitialClicked, [] {});
    Subscribe(mediation_.OnInterstitialShowSucceeded, [] {});
    Subscribe(mediation_.OnInterstitialShowFailed, [this](const std::string&) { OnShowFailed(); });
    Subscribe(mediation_.OnInterstitialClosed, [this] { OnClosedStep(); });
    LoadAd();
}

void InterstitialAdService::LoadAd() {
    mediation_.LoadInterstitial();
}

float InterstitialAdService::RetryDelay(int count) {
    return static_cast<float>(std::pow(6.0, count));
}

void InterstitialAdService::OnLoadFailed() {
    countRetry += 1;
    if (countRetry > MaxRetry) return;
    Invoker::InvokeDelay(RetryDelay(countRetry), WhileAlive([this] { LoadAd(); }));
}

void InterstitialAdService::ShowAd(const std::string& where, const AdOptions& options,
                                   std::function<void()> onClosed) {
    // onClosed is copied here, not moved, since the early exits below still call it.
    BaseAdService::ShowAd(where, options, onClosed);
    const bool stagePasses = AdsGameHooks::Stage() >= levelShowInter;
    // A close at 100 s allows the next ad from 160 s. Before any close the stored time is the
    // lowest float, still hugely negative after adding 60, so the first request passes.
    const bool intervalPasses =
        engine::Time::realtimeSinceStartup() >= lastInterstitialAdsShowTime + InterstitialIntervalTime;
    if (!stagePasses || !intervalPasses) {
        if (onClosed) onClosed();
        return;
    }
    if (!mediation_.IsInterstitialReady()) {
        if (onClosed) onClosed();
        LoadAd();
        return;
    }
    AdsGameHooks::PauseMusic();
    // Set before the show call, so that an event raised from inside it gets past the IsShow checks
    // in the handlers.
    SetIsShow(true);
    mediation_.ShowInterstitial();
}

void InterstitialAdService::OnClosedStep() {
    if (!IsShow()) return;  // a close that no show of ours asked for
    SetIsShow(false);
    AdsGameHooks::ResumeMusic();
    LoadAd();
    ResetCooldownTime();
    // Taken out of the member first, so the callback may call ShowAd again without its new close
    // action being wiped.
    auto onClosed = std::move(OnClosed);
    OnClosed = nullptr;
    if (onClosed) onClosed();
}

// A show that failed gives the music back, loads again and lets the caller go on, as a close does,
// without starting the interval: the player saw no ad.
void InterstitialAdService::OnShowFailed() {
    if (!IsShow()) return;
    SetIsShow(false);
    AdsGameHooks::ResumeMusic();
    LoadAd();
    auto onClosed = std::move(OnClosed);
    OnClosed = nullptr;
    if (onClosed) onClosed();
}

void InterstitialAdService::ResetCooldownTime() {
    lastInterstitialAdsShowTime = engine::Time::realtimeSinceStartup();
}
