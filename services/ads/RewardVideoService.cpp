#include "services/ads/RewardVideoService.h"

#include "services/ads/AdsGameHooks.h"
#include "services/ads/InterstitialAdService.h"

RewardVideoService::RewardVideoService(IMediationService& mediation, InterstitialAdService* inter)
    : mediation_(mediation), interAd(inter) {
    Subscribe(mediation_.OnRewardedVideoOpened, [] {});
    Subscribe(mediation_.OnRewardedVideoClosed, [this] { OnClosedStep(); });
    Subscribe(mediation_.OnRewardedVideoAvailable, [this] { countRetry = 0; });
    Subscribe(mediation_.OnRewardedVideoUnavailable, [] {});
    Subscribe(mediation_.OnRewardedVideoShowFailed, [this](const std::string&) { OnShowFailed(); });
    Subscribe(mediation_.OnRewardedVideoRewarded, [this] {
        if (IsShow()) rewardEarned_ = true;
    });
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
    SetIsShow(true);
    mediation_.ShowRewardedVideo();
}

void RewardVideoService::OnClosedStep() {
    if (!IsShow()) return;
    SetIsShow(false);
    LoadAd();
    if (interAd) interAd->ResetCooldownTime();
    AdsGameHooks::ResumeMusic();
    auto onClosed = std::move(OnClosed);
    OnClosed = nullptr;
    const bool earned = std::exchange(rewardEarned_, false);
    if (earned && onClosed) onClosed();
}

void RewardVideoService::OnShowFailed() {
    if (!IsShow()) return;
    SetIsShow(false);
    rewardEarned_ = false;
    OnClosed = nullptr;
    AdsGameHooks::ResumeMusic();
    LoadAd();
}
