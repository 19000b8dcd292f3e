#pragma once

#include <functional>
#include <string>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"

struct GameAdsSaveData {
    bool isRemovedAds = false;
};
MOLVANE_SAVE_RECORD(GameAdsSaveData, isRemovedAds)

// The ads facade. No ad network is started yet: a rewarded ad answers at once (its callback runs as
// for an ad that closed), an interstitial answers at once, and banners show nothing.
class GameAds : public PortSingleton<GameAds, IGameAds>, public molvane::SaveableRecord<GameAdsSaveData> {
public:
    GameAds() : SaveableRecord("GameAds") {}

    void Init() override {}
    bool IsRemovedAds() const override { return _saveData.isRemovedAds; }
    // Set once remove-ads is owned (a purchase, a restore, a kept cloud record).
    void SetIsRemovedAds(bool value) {
        if (_saveData.isRemovedAds == value) return;
        _saveData.isRemovedAds = value;
        MarkDataChanged();
    }
    void ShowBanner() override {}
    void HideAd(AdType /*type*/) override {}
    void ShowReward(std::function<void()> callback, const std::string& whereToWatch) override;
    void ShowInterstitial(std::function<void()> callback, const std::string& whereToWatch) override;

    bool WantsUpdate() const override { return false; }
};
