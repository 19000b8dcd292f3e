#include "app/GameRoot.h"

#include <cstdlib>

#include "app/PurchasesSetup.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "home/shop/TimePackManager.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/events/EventMartManager.h"
#include "meta/leaderboard/LeaderboardManager.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/vip/VipMemberManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "platform/LocalServiceStandIns.h"
#include "platform/backend/HttpWorldTimeService.h"
#include "platform/backend/LocalBackendHost.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/review/HttpGeolocationService.h"
#include "platform/review/ReviewStandIns.h"
#include "services/ads/GameAds.h"
#include "services/analytics/GameAnalytics.h"
#include "services/backend/FacebookManager.h"
#include "services/backend/GameServices.h"
#include "services/backend/GoogleSignInManager.h"
#include "services/backend/PlayFabManager.h"
#include "services/notifications/GameNotification.h"
#include "services/notifications/InternalOsNotification.h"

namespace {

// The account facade and its sign-in and backend companions, over this platform's backend; the
// backend's address (empty when it cannot start).
std::string AddAccounts(GameComposition::Objects& game, const GameRoot::Options& options) {
    // A static initialised by a lambda, so the settings are read once per process however many
    // games are composed. A failed read is remembered too: the error is logged once and not tried
    // again.
    static const bool settingsRead = [] {
        auto text = engine::Resources::LoadText("Configs/GameServicesSettings");
        if (!text) {
            engine::Log::Error(
                "[GameServices] Configs/GameServicesSettings is missing; the cloud save is off");
            return false;
        }
        return GameServices::LoadDeploymentSettings(*text);
    }();
    (void)settingsRead;
    engine::GameObject* main = game.main;
    main->AddComponent<Velmora::Libs::GoogleSignInManager>();
    main->AddComponent<Velmora::Libs::FacebookManager>();
    main->AddComponent<Velmora::Libs::PlayFabManager>();
    auto* services = main->AddComponent<GameServices>();
    platform::LocalBackendOptions backend;
    backend.dataFolder = engine::Application::persistentDataPath();
    backend.address = options.backendAddress;
    // The install takes the GameServices component just added, so that component must exist first.
    // The result is tested for null before each use below, as is its Backend().
    platform::LocalBackendHost* host = platform::LocalBackendHost::Install(*services, backend);
    // The start-up's world time: the host set, else the backend's own answer.
    std::string worldTime = options.worldTimeHost;
    // A world-time host from the options wins. Without one the running backend's address is used,
    // and with neither the text stays empty and no client is attached.
    if (worldTime.empty() && host && host->Backend()) worldTime = host->Backend()->Address();
    if (options.askWorldTime && !worldTime.empty()) platform::WorldTimeClient::Attach(main, worldTime);
    // The caller builds the geolocation endpoint from this address, so an empty text must mean
    // that there is no backend to ask.
    return host && host->Backend() ? host->Backend()->Address() : std::string();
}

// The meta features and the services facades, on "Main" with the game's managers; each answers
// the gameplay port of its name once it is awake.
void AddUpperLayers(GameComposition::Objects& game, const GameRoot::Options& options,
                    const std::string& storeAppId) {
    engine::GameObject* main = game.main;
    main->AddComponent<GameAds>();
    // The address is kept for the review options at the end of this function.
    const std::string backendAddress = AddAccounts(game, options);
    main->AddComponent<GameAnalytics>();
    PurchasesSetup::Install(game);
    auto* notifications = main->AddComponent<Velmora::Libs::InternalOsNotification>();
    notifications->SetDeviceService(
        std::make_shared<platform::LocalNotificationService>(engine::Application::persistentDataPath()));
    main->AddComponent<GameNotification>();
    main->AddComponent<DailyBonusManager>();
    main->AddComponent<SpinWheelManager>();
    main->AddComponent<TimePackManager>();
    main->AddComponent<ThemeManager>();
    main->AddComponent<ChristmasEventManager>();
    main->AddComponent<EventMartManager>();
    main->AddComponent<CollectionItemSetsManager>();
    main->AddComponent<ShelfManager>();
    main->AddComponent<LeaderboardManager>();
    main->AddComponent<DuckRaceEventManager>();
    main->AddComponent<PiggyBankManager>();
    main->AddComponent<WinStreakManager>();
    // This one goes on the list of plain save modules, where the managers above are components of
    // the main object.
    game.plainSaveModules.push_back(VipMemberManager::I());

    LocalServiceStandIns::Options services;
    services.dataFolder = engine::Application::persistentDataPath();
    services.window = options.window;
    services.seed = options.seed;
    services.crashReports = options.crashReports;
    LocalServiceStandIns::Attach(main, services);

    platform::ReviewStandIns::Options review;
    review.dataFolder = engine::Application::persistentDataPath();
    review.window = options.window;
    review.applicationIdentifier = storeAppId;
    review.geolocationEndpoint = options.geolocationEndpoint;
    // An endpoint from the options is left alone. Otherwise the backend's path is appended to its
    // address, but only when there is an address: a bare path would look like a configured
    // endpoint.
    if (review.geolocationEndpoint.empty() && !backendAddress.empty())
        review.geolocationEndpoint = backendAddress + platform::HttpGeolocationService::BACKEND_PATH;
    platform::ReviewStandIns::Attach(main, review);
}

}  // namespace

void GameRoot::AddEveryLayer(GameComposition::Settings& settings, const Options& options) {
    // The callback runs after this function has returned, so it holds copies of the options and
    // the store identifier, not references. A change made to either after this call does not reach
    // the composed game.
    settings.addUpperLayers = [options, storeAppId = settings.storeAppId](GameComposition::Objects& game) {
        AddUpperLayers(game, options, storeAppId);
    };
}

GameComposition::Settings GameRoot::FromStart(const engine::GameStart& start) {
    GameComposition::Settings settings = GameComposition::FromStart(start);
    // The game loads behind its loading view, then opens level 1 or the home screen.
    settings.loadingSequence = true;
    // Fields not set below keep their defaults, so crash reports stay on. Each environment
    // variable counts only when it is set and not empty; an empty one behaves as if it were
    // absent.
    Options options;
    options.window = !start.backend.headless();
    // A run without --seed uses 1, the same as the default in Options, so such runs share one
    // seed.
    options.seed = start.options.seed.value_or(1);
    // A standalone backend for several devices (tools/backendserver) is chosen by its address.
    if (const char* address = std::getenv("SHELFWISE_BACKEND"); address && *address)
        options.backendAddress = address;
    // A world-time service of its own ("https://time.example.org"), asked for "/api/ip".
    if (const char* host = std::getenv("SHELFWISE_WORLD_TIME"); host && *host) options.worldTimeHost = host;
    // A geolocation endpoint of its own ("https://geo.example.org/json").
    if (const char* geo = std::getenv("SHELFWISE_GEOLOCATION"); geo && *geo)
        options.geolocationEndpoint = geo;
    // A run on a set clock keeps to it: the world time would put today back.
    options.askWorldTime = !start.options.clock.has_value();
    // Called after every option is filled in, because the options are copied here.
    AddEveryLayer(settings, options);
    return settings;
}
