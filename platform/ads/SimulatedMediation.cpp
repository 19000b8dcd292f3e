/*
 * Turns the callbacks of two ad units, one rewarded and one interstitial, into the mediation's
 * public events. Loads and shows go straight to a unit, and the handlers set in the constructor
 * carry its answers out. Init() only schedules the completion event; loading does not wait for it.
 */
#include "platform/ads/SimulatedMediation.h"

#include "engine/core/Log.h"

SimulatedMediation::SimulatedMediation(Settings settings, SimulatedAdClock& clock,
                                       std::shared_ptr<std::mt19937> random)
    : settings_(std::move(settings)),
      clock_(clock),
      rewarded_("Rewarded video", settings_.rewarded, clock, random, settings_.autoClose),
      interstitial_("Interstitial", settings_.interstitial, clock, random, settings_.autoClose) {
    // The handlers capture `this`, so a copied or moved mediation would still raise the events of
    // the old object.
    rewarded_.onLoaded = [this] { OnRewardedVideoAvailable.Invoke(); };
    rewarded_.onLoadFailed = [this](const std::string&) { OnRewardedVideoUnavailable.Invoke(); };
    rewarded_.onOpened = [this] { OnRewardedVideoOpened.Invoke(); };
    rewarded_.onShowFailed = [this](const std::string& e) { OnRewardedVideoShowFailed.Invoke(e); };
    rewarded_.onEarned = [this] { OnRewardedVideoRewarded.Invoke(); };
    rewarded_.onClosed = [this] { OnRewardedVideoClosed.Invoke(); };
    interstitial_.onLoaded = [this] { OnInterstitialReady.Invoke(); };
    interstitial_.onLoadFailed = [this](const std::string& e) { OnInterstitialLoadFailed.Invoke(e); };
    // One opening raises two events, in this order. The interstitial gets no earned handler here,
    // as it has no reward event to raise.
    interstitial_.onOpened = [this] {
        OnInterstitialOpened.Invoke();
        OnInterstitialShowSucceeded.Invoke();
    };
    interstitial_.onShowFailed = [this](const std::string& e) { OnInterstitialShowFailed.Invoke(e); };
    interstitial_.onClosed = [this] { OnInterstitialClosed.Invoke(); };
}

void SimulatedMediation::Init(const std::string& appKey, const std::vector<AdUnit>&) {
    // A repeated call is dropped whole, so the first app key stays.
    if (initStarted_) return;
    initStarted_ = true;
    appKey_ = appKey;
    // initStarted_ is already set, so a later Init() cannot start the mediation either.
    if (!settings_.starts) {
        engine::Log::Info("[SimulatedMediation] The simulated ad network is set not to start");
        return;
    }
    clock_.After(settings_.initLatency, [this] { OnInitializationCompleted.Invoke(); });
}

void SimulatedMediation::ValidateIntegration() {
    engine::Log::Info(std::string("[SimulatedMediation] Simulated ad mediation, app key ") +
                      (appKey_.empty() ? "(none)" : "set") + ", consent " +
                      (consent_ ? "given" : "not given"));
}

// Each unit guards only against its own second show; if both are up, the rewarded one is returned.
SimulatedAdUnit* SimulatedMediation::Showing() {
    if (rewarded_.Showing()) return &rewarded_;
    if (interstitial_.Showing()) return &interstitial_;
    return nullptr;
}
