/*
 * Connects simulated ads, and local analytics when a data folder is given, to the service wrappers
 * on the game's main object. The holder component owns the ads and keeps a share in the analytics
 * service, so both stay available through it after Attach returns.
 */
#include "platform/LocalServiceStandIns.h"

#include "engine/core/GameObject.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "services/ads/AdMobIntegration.h"
#include "services/ads/IronSourceIntegration.h"
#include "services/analytics/FirebaseManager.h"

// Defined here because the header only forward-declares SimulatedAds, and destroying its
// unique_ptr needs the complete type.
LocalServiceStandIns::LocalServiceStandIns() = default;
LocalServiceStandIns::~LocalServiceStandIns() = default;

namespace {
// Reuses a wrapper already on the object, so that a second one is not added beside it.
template <class T>
T* Ensure(engine::GameObject* main) {
    if (T* found = main->GetComponent<T>()) return found;
    return main->AddComponent<T>();
}
}  // namespace

LocalServiceStandIns* LocalServiceStandIns::Attach(engine::GameObject* main, const Options& options) {
    auto* holder = main->AddComponent<LocalServiceStandIns>();

    if (!options.dataFolder.empty()) {
        LocalAnalyticsService::Settings analytics;
        analytics.folder = options.dataFolder;
        analytics.crashReports = options.crashReports;
        holder->analytics_ = std::make_shared<LocalAnalyticsService>(analytics);
        Ensure<FirebaseManager>(main)->SetService(holder->analytics_);
    }

    SimulatedAdsSettings settings =
        options.dataFolder.empty() ? SimulatedAdsSettings{}
                                   : SimulatedAdsSettings::Load(options.dataFolder / "SimulatedAds.json");
    // Applied after loading, so the window option decides over what was loaded: auto-close is off
    // with a window and on without.
    settings.SetAutoClose(!options.window);
    holder->ads_ = std::make_unique<SimulatedAds>(settings, options.seed);
    holder->ads_->Attach(main, options.window);
    Ensure<IronSourceIntegration>(main)->SetMediation(holder->ads_->Mediation(), settings.mediationAppKey);
    Ensure<AdMobIntegration>(main)->SetNetwork(holder->ads_->Network(),
                                               {settings.appOpenUnitId, settings.bannerUnitId});
    return holder;
}
