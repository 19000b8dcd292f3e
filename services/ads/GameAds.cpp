/*
 * Forwards the game's ad requests to whichever ad integrations exist, and connects the ad
 * services' hooks to the player's data. Awake installs the remove-ads and stage hooks, Start
 * registers the object with the data registry, and OnDestroy puts the default hooks back. A
 * missing integration is skipped; a reward request then runs its callback at once.
 */
#include "services/ads/GameAds.h"

#include "engine/core/Log.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/ports/PlayfabDataRegistry.h"
#include "gameplay/profile/UserData.h"
#include "services/ads/AdMobIntegration.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/IronSourceIntegration.h"

void GameAds::Awake() {
    PortSingleton::Awake();
    // A duplicate instance stops here, so it cannot replace the hooks.
    if (I() != this) return;
    AdsGameHooks& hooks = AdsGameHooks::Current();
    // Both lambdas look the singleton up on each call instead of capturing a pointer, so they
    // answer false or 0 when it is gone.
    hooks.isRemovedAds = [] { return GameAds::I() && GameAds::I()->IsRemovedAds(); };
    hooks.stage = [] { return UserData::I() ? static_cast<int>(UserData::I()->Stage()) : 0; };
}

void GameAds::Start() {
    PlayfabDataRegistry::Register(this);
}

void GameAds::OnDestroy() {
    // A duplicate being destroyed leaves the active instance's hooks in place.
    if (I() == this) AdsGameHooks::Reset();
    PortSingleton::OnDestroy();
}

void GameAds::Init() {
    if (AdMobIntegration* network = AdMobIntegration::I()) network->Init();
    if (IronSourceIntegration* mediation = IronSourceIntegration::I()) mediation->Init(true);
}

void GameAds::ShowReward(std::function<void()> callback, const std::string& whereToWatch) {
    if (IronSourceIntegration* mediation = IronSourceIntegration::I()) {
        mediation->ShowAd(whereToWatch, AdType::Reward, {}, std::move(callback));
        return;
    }
    // No mediation in this build: as before its start-up.
    if (callback) callback();
}

void GameAds::ShowInterstitial(std::function<void()> callback, const std::string& /*whereToWatch*/) {
    if (callback) callback();
}

void GameAds::ShowBanner() {
    if (AdMobIntegration* network = AdMobIntegration::I()) network->ShowNormalBannerAd("");
}

void GameAds::HideAd(AdType type) {
    if (AdMobIntegration* network = AdMobIntegration::I()) network->HideAd(type);
}
