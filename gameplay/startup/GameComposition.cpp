/*
 * Builds the scene a run plays in: Compose makes an inactive "Main" object, hangs the managers on
 * it, sets the hooks through which the board code asks the upper folders, and then activates it.
 * Settings decide how much is built: with a first level the view system and level flow are added,
 * without one they are left out. The data is loaded by Compose at its end, or by MainManager's own
 * Start when the loading sequence is on. FromStart turns a command line into Settings, and
 * SaveOrder gives the key order by which MainManager sorts the save modules.
 */
#include "gameplay/startup/GameComposition.h"
#include "gameplay/screens/ShelfOfferNotices.h"

#include <algorithm>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardEffectHooks.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/GridKindHooks.h"
#include "gameplay/board/TutorialHooks.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/PvpModeManager.h"
#include "gameplay/items/CollectionItemSkinsManager.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PopupManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/BoardEffects.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/startup/MainManager.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {

// Starts the first level once every object of the scene has started.
class FirstLevelStarter : public engine::Component {
public:
    // Compose overwrites both fields before "Main" is activated, so Start sees the values from
    // Settings.
    int firstLevel = 1;
    bool startAtStage = true;
    // Relies on LoadAtOnce having run, because the stage is read from the loaded profile.
    void Start() override {
        const UserData* user = UserData::I();
        const int stage = user ? user->Stage() : 1;
        // The level screen (its bar, timer, combo and boosters) stands under every level.
        if (molvane::UIManager::IsSingletonAlive())
            molvane::UIManager::I()->Open(Define::UIName::GAMEPLAY_MENU);
        // With startAtStage on, a player at stage 7 begins at level 7 whatever firstLevel says. At
        // stage 1, or with startAtStage off, firstLevel is used; a missing profile counts as stage
        // 1.
        if (GameManager* game = GameManager::I())
            game->StartLevel(startAtStage && stage > 1 ? stage : firstLevel);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace

// A module's position here is its rank in MainManager::RegisterAndLoadSave. A key that is missing
// from the list is registered after the listed ones, and a listed key with no module in this run
// has no effect.
const std::vector<std::string>& GameComposition::SaveOrder() {
    static const std::vector<std::string> order{"GameAds",
                                                "GameServices",
                                                "GameIAP",
                                                "UserData",
                                                "SoundManager",
                                                "VibrationManager",
                                                "NotificationManager",
                                                "DailyBonusManager",
                                                "SpinWheelManager",
                                                "TimePackManager",
                                                "ThemeManager",
                                                "ChristmasEventManager",
                                                "CollectionItemManager",
                                                "ShelfManager",
                                                "ItemManager",
                                                "DuckRaceEventManager",
                                                "PiggyBankManager",
                                                "WinStreakManager",
                                                "VipMemberManager"};
    return order;
}

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const engine::Product& GameComposition::Product() {
    static const engine::Product product{"shelfwise", "Shelfwise"};
    return product;
}

// A variable that is set but empty counts as not set and gives the fallback.
std::filesystem::path GameComposition::AuthoredDataRoot(const std::filesystem::path& fallback) {
    const char* given = std::getenv("SHELFWISE_DATA");
    return given && *given ? std::filesystem::path(given) : fallback;
}

void GameComposition::NameLayers() {
    engine::LayerMask::SetLayerName(Define::Layer::ITEM, Define::LayerName::ITEM);
    engine::LayerMask::SetLayerName(Define::Layer::GRID, Define::LayerName::GRID);
    // The item the finger holds draws above every shelf, and over the window's bars when it is
    // dragged there.
    engine::SortingLayer::SetLayers(
        {{CellItemView::DEFAULT_SORTING_LAYER, false}, {CellItemView::DRAGGING_SORTING_LAYER, true}});
}

// Fills in what the command line can say. The first level, the loading sequence, the store id and
// the two callbacks keep their defaults until the caller changes them.
GameComposition::Settings GameComposition::FromStart(const engine::GameStart& start) {
    Settings settings;
    // Holds the address of the caller's backend, which must outlive these settings.
    settings.backend = &start.backend;
    settings.persistentDataPath = start.options.dataDir;
    settings.seed = start.options.seed;
    // Without a clock option the pointer stays null, which tells Compose to leave the device clock
    // alone.
    if (start.options.clock) {
        settings.clock = std::make_shared<engine::StartedDeviceClock>(
            *start.options.clock, std::make_shared<engine::SystemDeviceClock>());
    }
    settings.development = start.options.development;
    return settings;
}

// The order matters: engine-wide settings first, then the components on a sleeping object, then
// activation, then the board objects and the load. The returned struct holds plain pointers and
// owns none of the objects.
GameComposition::Objects GameComposition::Compose(const Settings& settings) {
    NameLayers();
    // Seeding comes before the objects are made, so random draws during composition repeat for the
    // same seed. The test is for presence, so a seed of 0 is applied too.
    if (settings.seed) {
        engine::Random::InitState(*settings.seed);
        engine::SystemRandom::SeedSequence(*settings.seed);
    }
    if (settings.clock) engine::DeviceClock::Set(settings.clock);
    engine::Application::SetDevelopment(settings.development);
    if (!settings.persistentDataPath.empty())
        engine::Application::SetPersistentDataPath(settings.persistentDataPath);

    Objects o;
    o.camera = BoardLayout::EnsureCamera();
    o.main = engine::GameObject::Create("Main");
    // Kept inactive while components are added, so that the managers wake together, after
    // beforeAwake has set their fields.
    o.main->SetActive(false);
    if (!settings.persistentDataPath.empty()) o.save = o.main->AddComponent<molvane::SaveManager>();
    o.sound = o.main->AddComponent<molvane::SoundManager>();
    o.vibration = o.main->AddComponent<molvane::VibrationManager>();
    o.events = o.main->AddComponent<EventManager>();
    o.game = o.main->AddComponent<GameManager>();
    o.drag = o.main->AddComponent<DragManager>();
    o.items = o.main->AddComponent<ItemManager>();
    o.main->AddComponent<CollectionItemSkinsManager>();
    o.boosters = o.main->AddComponent<BoosterManager>();
    o.tutorials = TutorialManager::I();
    // The idle hints wait while a tutorial view is up.
    HintController::IsTutorialShown = [] { return BaseTutorialPopup::IsActive(); };
    // What the lower folders of gameplay ask of the upper ones.
    DragManager::IsLevelPlaying = [] {
        // The hook can be called after this scene has gone, so it checks that the manager is alive
        // before asking it; with none, no level counts as playing.
        return GameManager::IsSingletonAlive() && GameManager::I()->IsPlaying();
    };
    TutorialHooks::IsPlaying = [] { return TutorialManager::I()->IsTutorialPlaying(); };
    TutorialHooks::CheckPlayTutorial = [](int32_t level) { TutorialManager::I()->CheckPlayTutorial(level); };
    BoardEffectHooks::PlayMatch = [](engine::Vector3 position) { BoardEffects::PlayMatch(position); };
    BoardEffectHooks::PlaySmoke = [](engine::Vector3 position) { BoardEffects::PlaySmoke(position); };
    // MainManager is looked up at call time, since it is added further down and a later scene has
    // its own.
    GameScreenServices::BackHome = [](molvane::BaseUIView* caller) {
        if (MainManager* main = MainManager::I()) main->BackToHomeMenu(caller);
    };
    if (settings.firstLevel) {
        // Unlike "Main", this object is not switched off while its components are added.
        engine::GameObject* ui = engine::GameObject::Create("UIManager");
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::CanvasScaler>();
        o.ui = ui->AddComponent<molvane::UIManager>();
        // An event system that already exists is kept, so composing beside one does not add a
        // second.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        o.user = o.main->AddComponent<UserData>();
        o.localization = o.main->AddComponent<GameLocalization>();
        o.levels = o.main->AddComponent<LevelManager>();
        o.timer = o.main->AddComponent<TimeManager>();
        o.combo = o.main->AddComponent<ComboManager>();
        o.popups = o.main->AddComponent<PopupManager>();
        // Must stay above the copy of plainSaveModules into MainManager, because this callback may
        // append to that list.
        if (settings.addUpperLayers) settings.addUpperLayers(o);
        // With the loading sequence on, MainManager::OpenFirstScreen starts the level; a starter
        // as well would start one before the data is loaded.
        if (!settings.loadingSequence) {
            auto* starter = o.main->AddComponent<FirstLevelStarter>();
            starter->firstLevel = *settings.firstLevel;
            starter->startAtStage = settings.startAtStage;
        }
    }
    o.manager = o.main->AddComponent<MainManager>();
    o.main->AddComponent<PvpModeManager>();
    // The sequence ends by opening views, so it needs the level flow built above. Without a first
    // level the flag stays off even when asked for, and the load runs at once.
    o.manager->loadingSequence = settings.loadingSequence && settings.firstLevel.has_value();
    o.manager->storeAppId = settings.storeAppId;
    // This is a copy, so modules added to Objects after this point, such as in beforeAwake, do not
    // reach the save.
    o.manager->plainSaveModules = o.plainSaveModules;
    if (settings.beforeAwake) settings.beforeAwake(o);
    o.main->SetActive(true);

    // An extra-time shelf's seconds go to the level's countdown.
    GridKindHooks::AddTime = [](float seconds) {
        if (TimeManager::IsSingletonAlive()) TimeManager::I()->AddTime(seconds);
    };
    // The ad shelf's gift and the locked shelf's unlock are offered through their notices.
    ShelfOfferNotices::Install();
    // The board's parent and the background are handed over before LoadAtOnce, so LevelManager has
    // them by the time its tables are read.
    if (o.levels) {
        o.levels->SetGameBoard(engine::GameObject::Create("GameBoard")->transform());
        engine::GameObject* background = engine::GameObject::Create("Background");
        background->transform()->SetPosition(
            {BoardLayout::kCameraPosition.x, BoardLayout::kCameraPosition.y, 0});
        auto* picture = background->AddComponent<engine::SpriteRenderer>();
        // The low order keeps the picture behind sprites of the same layer that have a higher one.
        picture->SetSortingOrder(-100);
        o.levels->SetBackground(picture);
    }
    // The game's window and headless runs load in steps behind the loading view; the tools and the
    // tests load here, at once.
    if (!o.manager->loadingSequence) o.manager->LoadAtOnce();
    // With the loading sequence on, the save and tables are not loaded yet when this returns, so
    // callers must not read the profile from these objects straight away.
    return o;
}
