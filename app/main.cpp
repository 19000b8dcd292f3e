// The game's entry point: the command line, the window or a headless run, and the frame loop, with
// the game built into the scene by its one composition and the upper layers' managers added to it.
//
// A new player starts at level 1; a level won goes on to the next stage, a level lost offers a retry.
// The player's progress, wallet and settings are kept in the save file.

#include "app/PurchasesSetup.h"
#include "engine/app/CommandLine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/GameMain.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "gameplay/core/GameComposition.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "platform/LocalServiceStandIns.h"
#include "services/ads/GameAds.h"
#include "services/analytics/GameAnalytics.h"

namespace {

// The meta features and the services facades, on "Main" with the game's managers; each answers
// the gameplay port of its name once it is awake.
void AddUpperLayers(GameComposition::Objects& game) {
    engine::GameObject* main = game.main;
    main->AddComponent<GameAds>();
    main->AddComponent<GameAnalytics>();
    PurchasesSetup::Install(game);
    main->AddComponent<SpinWheelManager>();
    main->AddComponent<ThemeManager>();
    main->AddComponent<CollectionItemSetsManager>();
    main->AddComponent<ShelfManager>();
    main->AddComponent<DuckRaceEventManager>();
    main->AddComponent<PiggyBankManager>();
    main->AddComponent<WinStreakManager>();
}

}  // namespace

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    engine::Resources::SetDataRoot(GameComposition::AuthoredDataRoot(SHELFWISE_DEFAULT_DATA));
    return engine::GameMain::Run(GameComposition::Product(), argc, argv, [](engine::GameStart& start) {
        GameComposition::Settings settings = GameComposition::FromStart(start);
        // The outside services of this platform: the analytics event file with crash reports and the
        // simulated ad networks (in a window the player closes each ad).
        LocalServiceStandIns::Options services;
        services.dataFolder = settings.persistentDataPath;
        services.window = !start.backend.headless();
        services.seed = start.options.seed.value_or(1);
        settings.addUpperLayers = [services](GameComposition::Objects& game) {
            AddUpperLayers(game);
            LocalServiceStandIns::Attach(game.main, services);
        };
        GameComposition::Compose(settings);
    });
}
