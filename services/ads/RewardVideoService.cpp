/*
 * Runs one rewarded video at a time and pays the caller's action from whichever of "rewarded" and
 * "closed" comes second. The mediation's events and a real-time timer all lead to a few end steps,
 * each of which checks the showing flag first, so a show ends once.
 */
#include "services/ads/RewardVideoService.h"

#include <utility>

#include "foundation/molvane/invoke/Invoker.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/InterstitialAdService.h"

RewardVideoService::RewardVideoService(IMediationService& mediation, InterstitialAdService* inter)
    : mediation_(mediation), interAd(inter) {
    Subscribe(mediation_.OnRewardedVideoOpened, [] {});
    Subscribe(mediation_.OnRewardedVideoClosed, [this] { OnClosedStep(); });
    Subscribe(mediation_.OnRewardedVideoAvailable, [this] { countRetry = 0; });
    Subscribe(mediation_.OnRewardedVideoUnavailable, [] {});
    Subscribe(mediation_.OnRewardedVideoShowFailed, [this](const std::string&) { OnShowFailed(); });
    Subscribe(mediation_.OnRewardedVideoRewarded, [this] { OnRewarded(); });
    Subscribe(mediation_.OnRewardedVideoClicked, [] {});
    LoadAd();
}

void RewardVideoService::ShowAd(const std::string& where, const AdOptions& options,
                                std::function<void()> onClosed) {
    if (IsShow()) return;  // one video at a time; the one on screen keeps its caller
    BaseAdService::ShowAd(where, options, std::move(onClosed));
    if (!mediation_.IsRewardedVideoAvailable()) {
        OnClosed = nullptr;
        AdsGameHooks::ShowNotice(kNotAvailableKey);
        LoadAd();
        return;
    }
    AdsGameHooks::PauseMusic();
    rewardEarned_ = false;
    // An action still waiting from the previous show is dropped, so a late reward can't pay it
    // during this one.
    unpaidClosed_ = nullptr;
    SetIsShow(true);
    // Ties the timer to its show: if show 3 has closed and show 4 is running when 3's timer fires,
    // 3 differs from 4 and nothing happens.
    const uint64_t show = ++show_;
    Invoker::InvokeDelayRealtime(SHOW_TIME_LIMIT_SECONDS, WhileAlive([this, show] { OnShowTimedOut(show); }));
    mediation_.ShowRewardedVideo();
}

void RewardVideoService::OnRewarded() {
    if (IsShow()) {
        rewardEarned_ = true;
        return;
    }
    // The reward of the show that has closed already.
    auto pay = std::move(unpaidClosed_);
    // Cleared before the call, so a repeated reward finds nothing to pay.
    unpaidClosed_ = nullptr;
    if (pay) pay();
}

void RewardVideoService::OnShowTimedOut(uint64_t show) {
    if (!IsShow() || show != show_) return;
    if (rewardEarned_) {
        OnClosedStep();
    } else {
        OnShowFailed();
    }
}

void RewardVideoService::OnClosedStep() {
    if (!IsShow()) return;
    SetIsShow(false);
    LoadAd();
    if (interAd) interAd->ResetCooldownTime();
    AdsGameHooks::ResumeMusic();
    // Moved out before it runs, because the action may start another show that stores its own.
    auto onClosed = std::move(OnClosed);
    OnClosed = nullptr;
    const bool earned = std::exchange(rewardEarned_, false);
    if (earned) {
        if (onClosed) onClosed();
    } else {
        // Closed without a reward so far; OnRewarded may still pay it.
        unpaidClosed_ = std::move(onClosed);
    }
}

void RewardVideoService::OnShowFailed() {
    if (!IsShow()) return;
    SetIsShow(false);
    rewardEarned_ = false;
    OnClosed = nullptr;
    unpaidClosed_ = nullptr;
    AdsGameHooks::ResumeMusic();
    LoadAd();
}
