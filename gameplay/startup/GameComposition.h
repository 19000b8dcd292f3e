#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/GameMain.h"

namespace engine {
class Backend;
class Camera;
class GameObject;
class IDeviceClock;
}  // namespace engine
namespace molvane {
class ISaveable;
class SaveManager;
class SoundManager;
class VibrationManager;
}  // namespace molvane
namespace molvane {
class UIManager;
}
class BoosterManager;
class ComboManager;
class DragManager;
class EventManager;
class GameLocalization;
class GameManager;
class ItemManager;
class LevelManager;
class MainManager;
class PopupManager;
class TutorialManager;
class TimeManager;
class UserData;

// The one place that builds the game into a scene: the game's layers, the camera, and the long-lived
// managers on the object "Main" (save, sound, haptics, events, game state, drag input, items, and the
// level flow: profile, level runner, countdown, combo, boosters, level-end popups, languages, the
// view manager) and the start-up (`MainManager`), which loads the player's data from the save file
// and starts the first level: at once, or behind the loading view as the game does.
// The upper layers (meta features, home, services) add their managers through Settings, as the
// program's composition chooses them. The game, the board viewer and the tests all build it here;
// what differs between them comes in through Settings.
class GameComposition {
public:
    struct Objects {
        engine::Camera* camera = nullptr;
        engine::GameObject* main = nullptr;
        molvane::SaveManager* save = nullptr;  // null without a data folder
        molvane::SoundManager* sound = nullptr;
        molvane::VibrationManager* vibration = nullptr;
        EventManager* events = nullptr;
        GameManager* game = nullptr;
        DragManager* drag = nullptr;
        ItemManager* items = nullptr;
        BoosterManager* boosters = nullptr;  // the booster registry, also without a level
        // The level flow; null without a first level.
        UserData* user = nullptr;
        LevelManager* levels = nullptr;
        TimeManager* timer = nullptr;
        ComboManager* combo = nullptr;
        PopupManager* popups = nullptr;
        GameLocalization* localization = nullptr;
        molvane::UIManager* ui = nullptr;
        MainManager* manager = nullptr;  // the start-up and the way back home
        TutorialManager* tutorials = nullptr;  // a plain object, not on "Main"
        // Save modules of the upper layers that are not components of "Main" (plain singletons);
        // registered with the others in the save file's order.
        std::vector<molvane::ISaveable*> plainSaveModules;
    };

    struct Settings {
        // The backend the run is on (a window, or headless); null in a scene stepped by hand.
        engine::Backend* backend = nullptr;
        // The player's data folder, where the save file is; empty: no save file is read or written.
        std::filesystem::path persistentDataPath;
        // Seeds both random sources (the shared generator and the fresh generators' sequence).
        std::optional<uint32_t> seed;
        // The device clock; null leaves the clock as it is.
        std::shared_ptr<engine::IDeviceClock> clock;
        bool development = false;
        // The level the level flow begins with for a player at stage 1 (a player past it begins at
        // the stage, unless startAtStage is off); nothing: no level flow (a test lays out its own
        // board).
        std::optional<int> firstLevel = 1;
        bool startAtStage = true;
        // The start-up's load sequence with its loading view and waits, then the first screen (level
        // 1 for a new player, the home screen otherwise), as the game runs; off: everything is
        // loaded while the scene is composed and the first level starts in the first frame.
        bool loadingSequence = false;
        // The store's application id of this game (the rating prompt's link).
        std::string storeAppId = "com.shelfwise.game";
        // Adds the upper layers' managers to "Main" (called with the game's managers added, before
        // any is awake); their save modules are registered with the game's in the save file's order.
        std::function<void(Objects&)> addUpperLayers;
        // Called with the managers added but not yet awake: a test sets their fields here (the
        // sound manager's players and clips, before it makes them).
        std::function<void(Objects&)> beforeAwake;
    };

    // The game's name as the program, its data folder and its messages know it, and the window's
    // title.
    static const engine::Product& Product();
    // The folder of the authored data: SHELFWISE_DATA when it is set, else `fallback`.
    static std::filesystem::path AuthoredDataRoot(const std::filesystem::path& fallback);
    // Names the game's physics layers and sorting layers in the engine.
    static void NameLayers();
    // The settings of a run from its command line.
    static Settings FromStart(const engine::GameStart& start);
    // Builds the game into the current scene.
    static Objects Compose(const Settings& settings);
    // The save keys in the order the modules are registered with the save manager.
    static const std::vector<std::string>& SaveOrder();
};
