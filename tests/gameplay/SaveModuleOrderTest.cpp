// The composition registers every save module of "Main", the game's and the upper layers', in the
// save file's order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Composes the game together with two small modules of its own, saves once, and reads the list of
// module keys back from the file to compare its order. Both modules store this same record and
// differ only in the key they pass to SaveableRecord.
struct Counter {
    int count = 0;
};
MOLVANE_SAVE_RECORD(Counter, count)

TEST(SaveModuleOrderTest, TheGamesAndTheUpperLayersModulesAreRegisteredInTheFilesOrder) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "order-test-device";
    // The save file is encoded with this id, so it is set before anything is composed or saved.
    engine::Device::SetUniqueIdentifier(device);
    engine::Application app;
    GameComposition::Settings settings;
    settings.persistentDataPath = folder.path();
    struct Streak : molvane::SaveableRecord<Counter>, engine::Component {
        Streak() : SaveableRecord("WinStreakManager") {}
        bool WantsUpdate() const override { return false; }
    };
    struct Ads : molvane::SaveableRecord<Counter>, engine::Component {
        Ads() : SaveableRecord("GameAds") {}
        bool WantsUpdate() const override { return false; }
    };
    settings.addUpperLayers = [](GameComposition::Objects& game) {
        game.main->AddComponent<Streak>();  // added first, saved after the game's modules
        game.main->AddComponent<Ads>();
    };
    GameComposition::Objects game = GameComposition::Compose(settings);
    app.Step(1.0f / 60.0f);
    game.user->AddCoin(5, "test");
    ASSERT_TRUE(game.save->Save());

    const std::string bytes = savetest::ReadBytes(folder.path() / "Save" / molvane::SaveManager::SAVE_NAME);
    std::string text(bytes.size(), '\0');
    // XOR with the repeated device id undoes itself. The id has 17 characters, so byte 17 is
    // paired with its first character again.
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                    static_cast<unsigned char>(device[i % device.size()]));
    // With exceptions off, unreadable text gives a discarded value, which the is_object check then
    // catches.
    const auto saved = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // GameAds comes first although it was added last, and WinStreakManager last although it was
    // added first: the order in the file does not follow the order of adding.
    EXPECT_EQ(saved["_keys"], (nlohmann::json{"GameAds", "UserData", "SoundManager", "VibrationManager",
                                              "ItemManager", "WinStreakManager"}));
    // The path is static and outlives app, so it is cleared before the temporary folder goes away.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
