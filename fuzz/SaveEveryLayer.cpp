// The save file loaded by the whole game (every layer composed, as the program builds it) and each
// module's cloud import. The first byte of the input picks a saved module, in the save file's order;
// the rest is that module's record. It is written into the save file, which the save manager reads
// and hands to every module; then the record is imported as a cloud copy of the module (when it has
// one), exported again, and everything written back as the next save would.
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "foundation/molvane/save/LoadDictionary.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/ports/IPlayfabData.h"
#include "gameplay/startup/GameComposition.h"

namespace {

struct Game {
    Game() {
        folder = fuzzsupport::ScratchFolder("shelfwise-fuzz");
        engine::Device::SetUniqueIdentifier("fuzz-device-0001");
        GameComposition::Settings settings;
        settings.persistentDataPath = folder;
        settings.seed = 1;
        GameRoot::Options options;
        options.askWorldTime = false;
        options.crashReports = false;
        GameRoot::AddEveryLayer(settings, options);
        objects = GameComposition::Compose(settings);
        molvane::SaveManagerCore& save = objects.save->Core();
        save.Storage().SetSyncToDisk(false);
        // The save keys in the file's order, from a first save of every module.
        objects.sound->SetDataChanged(true);
        (void)objects.save->Save(false);
        std::string text;
        if (save.LoadFromFile(text))
            if (auto dictionary = molvane::LoadDictionary::FromJson(text))
                for (const auto& [key, value] : dictionary->Entries()) keys.push_back(key);
        // SHELFWISE_FUZZ_KEYS=1 lists them with their first bytes (for writing seeds).
        if (getenv("SHELFWISE_FUZZ_KEYS"))
            for (size_t i = 0; i < keys.size(); ++i) fprintf(stderr, "%zu %s\n", i, keys[i].c_str());
    }
    static Game& Instance() {
        static Game game;
        return game;
    }

    engine::Application app;
    std::filesystem::path folder;
    GameComposition::Objects objects;
    std::vector<std::string> keys;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    Game& game = Game::Instance();
    if (size < 1 || game.keys.empty()) return 0;
    const std::string& key = game.keys[data[0] % game.keys.size()];
    const std::string record(fuzzsupport::Text(data + 1, size - 1));
    molvane::SaveManagerCore& save = game.objects.save->Core();
    std::error_code ec;
    std::filesystem::remove(save.Storage().BackupPath(), ec);
    molvane::LoadDictionary file;
    file.Set(key, record);
    if (!save.SaveToFile(file.ToJson(), false)) return 0;
    game.objects.save->Load();
    if (auto* cloud = dynamic_cast<IPlayfabData*>(save.Find(key))) {
        cloud->ImportData(record);
        (void)cloud->ExportData();
    }
    game.objects.sound->SetDataChanged(true);
    (void)game.objects.save->Save(false);
    return 0;
}
