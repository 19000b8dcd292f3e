#pragma once

#include <functional>
#include <string>

#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"
#include "services/ads/RemoveAdsRecord.h"

// The game's one entry to advertising: rewarded videos through the mediation, the bottom banner
// through the second network, and the player's remove-ads record (local save and cloud module
// "GameAds"). Interstitial requests answer at once without an ad.
class GameAds : public PortSingleton<GameAds, IGameAds>, public RemoveAdsRecord {
public:
    using SaveData = RemoveAdsSaveData;

    // Starts the second network, then the mediation with consent; once, after the save has loaded.
    void Init() override;
    bool IsRemovedAds() const override { return RemoveAdsRecord::IsRemovedAds(); }
    // The bottom banner.
    void ShowBanner() override;
    void HideAd(AdType type) override;
    // A rewarded video for the placement: `callback` runs once when a watched video closes; at once
    // while the mediation has not started; never when no video is loaded (the player is told), when
    // the video was closed early or could not be shown.
    void ShowReward(std::function<void()> callback, const std::string& whereToWatch) override;
    // Runs `callback`, when given, at once; no ad is shown.
    void ShowInterstitial(std::function<void()> callback, const std::string& whereToWatch) override;

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
