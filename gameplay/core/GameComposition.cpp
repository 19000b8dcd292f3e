/*
 * Turns the start options into Settings and builds the running game from them. Compose first sets
 * engine-wide state (layers, random seeds, clock, paths), then adds the managers to an inactive
 * object, and wakes them together. Only then are the saved settings loaded, the items initialised
 * and the music started.
 */
#include "gameplay/core/GameComposition.h"

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SortingLayer.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/ItemManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelRunner.h"

const engine::Product& GameComposition::Product() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const engine::Product product{"shelfwise", "Shelfwise"};
    return product;
}

std::filesystem::path GameComposition::AuthoredDataRoot(const std::filesystem::path& fallback) {
    const char* given = std::getenv("SHELFWISE_DATA");
    // A variable that is set but empty counts as not set.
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

// Fields not assigned here keep their defaults, so a run from the command line begins at level 1
// with no beforeAwake hook. The backend is only pointed to and must outlive the settings.
GameComposition::Settings GameComposition::FromStart(const engine::GameStart& start) {
    Settings settings;
    settings.backend = &start.backend;
    settings.persistentDataPath = start.options.dataDir;
    settings.seed = start.options.seed;
    // Without a clock option the pointer stays null, and Compose then leaves the device clock
    // alone.
    if (start.options.clock) {
        settings.clock = std::make_shared<engine::StartedDeviceClock>(
            *start.options.clock, std::make_shared<engine::SystemDeviceClock>());
    }
    settings.development = start.options.development;
    return settings;
}

GameComposition::Objects GameComposition::Compose(const Settings& settings) {
    NameLayers();
    // This asks whether a seed was given, not its value, so seed 0 is applied too. Seeding comes
    // before any object is created, so that whatever they draw while being set up is repeatable.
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
    // While the object is inactive its components do not wake, so all managers exist, and
    // beforeAwake can set their fields, before the first Awake runs.
    o.main->SetActive(false);
    if (!settings.persistentDataPath.empty()) o.save = o.main->AddComponent<molvane::SaveManager>();
    o.sound = o.main->AddComponent<molvane::SoundManager>();
    o.vibration = o.main->AddComponent<molvane::VibrationManager>();
    o.events = o.main->AddComponent<EventManager>();
    o.game = o.main->AddComponent<GameManager>();
    o.drag = o.main->AddComponent<DragManager>();
    o.items = o.main->AddComponent<ItemManager>();
    if (settings.firstLevel) {
        o.levels = o.main->AddComponent<LevelRunner>();
        o.levels->SetFirstLevel(*settings.firstLevel);
    }
    if (settings.beforeAwake) settings.beforeAwake(o);
    o.main->SetActive(true);

    if (o.save) {
        // Sound and vibration are registered before Load so that the loaded data can reach them.
        o.save->RegisterSaveData(o.sound);
        o.save->RegisterSaveData(o.vibration);
        o.save->Load();
    }
    o.items->Init();
    // Started after the load, when the player's sound settings have been read.
    o.sound->PlayMusic(Define::SoundName::BGM_GAMEPLAY);
    return o;
}
