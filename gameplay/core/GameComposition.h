#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/backend/GameMain.h"

namespace engine {
class Backend;
class Camera;
class GameObject;
class IDeviceClock;
}  // namespace engine
namespace molvane {
class SaveManager;
class SoundManager;
class VibrationManager;
}  // namespace molvane
class DragManager;
class EventManager;
class GameManager;
class ItemManager;
class LevelRunner;

// The one place that builds the game into a scene: the game's layers, the camera, and the long-lived
// managers on the object "Main" (save, sound, haptics, events, game state, drag input, items, and the
// level runner), with the player's settings loaded from the save file. The game, the board viewer
// and the tests all build it here; what differs between them comes in through Settings.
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
        LevelRunner* levels = nullptr;  // null without a first level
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
        // The level the level runner begins with; nothing: no level runner (a test lays out its own
        // board).
        std::optional<int> firstLevel = 1;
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
};
