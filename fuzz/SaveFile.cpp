// The save file as the game reads it from the disk at start: the game is composed as it runs, with
// its data folder in a temporary folder; the input is the file's content (scrambled with the device
// identifier as the game writes it), read by the save manager and handed to every saved module the
// composition registers, then written back.
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/startup/GameComposition.h"

namespace {

struct Game {
    Game() {
        folder = fuzzsupport::ScratchFolder("shelfwise-fuzz");
        engine::Device::SetUniqueIdentifier("fuzz-device-0001");
        GameComposition::Settings settings;
        settings.persistentDataPath = folder;
        settings.seed = 1;
        settings.firstLevel = std::nullopt;
        objects = GameComposition::Compose(settings);
        objects.save->Core().Storage().SetSyncToDisk(false);
    }
    static Game& Instance() {
        static Game game;
        return game;
    }

    engine::Application app;
    std::filesystem::path folder;
    GameComposition::Objects objects;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    Game& game = Game::Instance();
    molvane::SaveManagerCore& save = game.objects.save->Core();
    std::error_code ec;
    std::filesystem::remove(save.Storage().BackupPath(), ec);
    if (!save.SaveToFile(std::string(fuzzsupport::Text(data, size)), false)) return 0;
    game.objects.save->Load();
    // What was read is written back as the next save would.
    game.objects.sound->SetDataChanged(true);
    (void)game.objects.save->Save(false);
    return 0;
}
