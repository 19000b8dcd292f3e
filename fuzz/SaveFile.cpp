// The save file as the game reads it from the disk at start: the input is the file's content (the
// target scrambles it with the device identifier, as the game writes it), read by the save manager
// and handed to the game's saved modules.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/save/SaveManagerCore.h"
#include "foundation/molvane/save/SaveStorage.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr const char* kDeviceId = "fuzz-device-0001";

struct Game {
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-fuzz-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string("shelfwise-fuzz");
        engine::GameObject* main = engine::GameObject::Create("Main");
        sound = main->AddComponent<molvane::SoundManager>();
        vibration = main->AddComponent<molvane::VibrationManager>();
        core = std::make_unique<molvane::SaveManagerCore>(folder, kDeviceId, [] { return 0.0; });
        core->Storage().SetSyncToDisk(false);
        core->RegisterSaveData(sound);
        core->RegisterSaveData(vibration);
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Instance().folder, ec);
        });
    }
    static Game& Instance() {
        static Game game;
        return game;
    }

    engine::Application app;
    std::filesystem::path folder;
    molvane::SoundManager* sound = nullptr;
    molvane::VibrationManager* vibration = nullptr;
    std::unique_ptr<molvane::SaveManagerCore> core;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    Game& game = Game::Instance();
    std::error_code ec;
    std::filesystem::remove(game.core->Storage().BackupPath(), ec);
    if (!game.core->SaveToFile(std::string(fuzzsupport::Text(data, size)), false)) return 0;
    game.core->Load();
    // What was read is written back as the next save would.
    game.sound->SetDataChanged(true);
    (void)game.core->Save(false);
    return 0;
}
