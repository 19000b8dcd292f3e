/*
 * Applies what a purchase changes outside its own record, handing each request on to the ads
 * facade or the shared reward code; it keeps no state and returns no result to the caller.
 */
#include "services/iap/GamePurchaseEffects.h"

#include "engine/core/Log.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "services/ads/GameAds.h"

void GamePurchaseEffects::RemoveAds() {
    if (GameAds* ads = GameAds::I()) {
        ads->SetIsRemovedAds(true);
        // A banner on screen goes at once.
        ads->HideAd(AdType::Banner);
    } else
        engine::Log::Error("[GameIAP] no ads facade to turn the ads off");
}

void GamePurchaseEffects::GrantBundle(const IAPData& product, const std::string& source) {
    Utilities::UpdateRewardToUserData(Utilities::convertIAPRewardToRewardData(&product), source);
}
