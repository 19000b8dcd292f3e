#include "services/ads/GameAds.h"

#include "engine/core/Log.h"
#include "gameplay/ports/Port.h"

void GameAds::ShowReward(std::function<void()> callback, const std::string& whereToWatch) {
    engine::Log::Info("[GameAds] Rewarded ad at " + whereToWatch + ": no ad network started");
    if (callback) callback();
}

void GameAds::ShowInterstitial(std::function<void()> callback, const std::string& /*whereToWatch*/) {
    if (callback) callback();
}
