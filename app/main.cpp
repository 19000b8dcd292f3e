// The game's entry point: the command line, the window or a headless run, and the frame loop.
//
// A new player starts at level 1; a level won goes on to the next stage, a level lost offers a retry.
// The player's progress, wallet and settings are kept in the save file.

#include <cstdlib>
#include <initializer_list>

#include "engine/app/Application.h"
#include "engine/backend/GameMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/board/LevelTable.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/ComboManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/PopupManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/profile/UserData.h"
#include "meta/collection/CollectionItemSetsManager.h"
#include "meta/events/DuckRaceEventManager.h"
#include "meta/piggybank/PiggyBankManager.h"
#include "meta/shelf/ShelfManager.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/theme/ThemeManager.h"
#include "meta/winstreak/WinStreakManager.h"
#include "services/ads/GameAds.h"
#include "services/analytics/GameAnalytics.h"
#include "services/cloud/GameServices.h"

namespace {

// The shipped level table, for the whole run.
LevelTable& ShippedLevels() {
    static LevelTable levels;
    return levels;
}

// Opens the first screen once every object of the scene has started: the level of the player's stage.
class GameStarter : public engine::Component {
public:
    void Start() override {
        UserData* user = UserData::I();
        GameManager::I()->StartLevel(user ? user->Stage() : 1);
    }
    bool WantsUpdate() const override { return false; }
};

// Builds the game into the application's scene: the managers, the save modules in their order, the
// board, the view manager, and the first level.
void ComposeGame(engine::Application& app) {
    (void)app;
    BoardLayout::EnsureCamera();
    engine::GameObject* main = engine::GameObject::Create("Main");
    auto* save = main->AddComponent<molvane::SaveManager>();
    auto* ads = main->AddComponent<GameAds>();
    auto* services = main->AddComponent<GameServices>();
    auto* analytics = main->AddComponent<GameAnalytics>();
    auto* user = main->AddComponent<UserData>();
    auto* sound = main->AddComponent<molvane::SoundManager>();
    auto* vibration = main->AddComponent<molvane::VibrationManager>();
    auto* spin = main->AddComponent<SpinWheelManager>();
    auto* themes = main->AddComponent<ThemeManager>();
    auto* collection = main->AddComponent<CollectionItemSetsManager>();
    auto* shelves = main->AddComponent<ShelfManager>();
    auto* items = main->AddComponent<ItemManager>();
    auto* race = main->AddComponent<DuckRaceEventManager>();
    auto* piggy = main->AddComponent<PiggyBankManager>();
    auto* streak = main->AddComponent<WinStreakManager>();
    for (molvane::ISaveable* module : std::initializer_list<molvane::ISaveable*>{
             ads, user, sound, vibration, spin, themes, collection, shelves, items, race, piggy, streak})
        save->RegisterSaveData(module);
    save->Load();
    main->AddComponent<GameLocalization>()->Init();
    ads->Init();
    services->Init();

    engine::GameObject* ui = engine::GameObject::Create("UIManager");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();
    ui->AddComponent<molvane::UIManager>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    main->AddComponent<EventManager>();
    main->AddComponent<GameManager>();
    main->AddComponent<DragManager>();
    auto* levels = main->AddComponent<LevelManager>();
    main->AddComponent<TimeManager>();
    main->AddComponent<ComboManager>();
    main->AddComponent<BoosterManager>();
    main->AddComponent<PopupManager>();

    themes->Init();
    items->Init();
    shelves->Init();
    collection->Init();
    race->Init();
    const auto table = engine::Resources::LoadText("Configs/LevelConfig");
    if (!table || !ShippedLevels().LoadFromText(*table, "Configs/LevelConfig", items->ItemConfig()))
        engine::Log::Error("[Game] The level table could not be loaded");
    levels->SetLevelConfig(&ShippedLevels());
    engine::GameObject* background = engine::GameObject::Create("Background");
    background->transform()->SetPosition({BoardLayout::kCameraPosition.x, BoardLayout::kCameraPosition.y, 0});
    auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
    backgroundSprite->SetSortingOrder(-100);
    levels->SetBackground(backgroundSprite);
    levels->SetGameBoard(engine::GameObject::Create("GameBoard")->transform());

    user->CheckNewDay();
    analytics->Init();
    sound->PlayMusic(Define::SoundName::BGM_GAMEPLAY);
    main->AddComponent<GameStarter>();
}

}  // namespace

int main(int argc, char** argv) {
    // The authored data of this build, unless SHELFWISE_DATA points elsewhere.
    if (!std::getenv("SHELFWISE_DATA")) engine::Resources::SetDataRoot(SHELFWISE_DEFAULT_DATA);
    return engine::GameMain::Run(argc, argv, ComposeGame);
}
