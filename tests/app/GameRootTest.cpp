// The whole game as the program builds it: every layer and this platform's stand-ins on "Main".

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/molvane/save/SaveManager.h"
#include "gameplay/core/GameComposition.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/profile/UserData.h"
#include "services/backend/GameServices.h"
#include "tests/app/EveryLayer.h"
#include "tests/app/SavedKeys.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

using apptest::ComposeEveryLayer;
using apptest::SavedKeys;

TEST(GameRootTest, EveryLayerJoinsTheGameAndItsSaveFileWithoutAnError) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "root-test-device";
    engine::Device::SetUniqueIdentifier(device);
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Objects game = ComposeEveryLayer(folder.path(), 5);
    for (int i = 0; i < 120; ++i) app.Step(1.0f / 60.0f);
    game.user->AddCoin(5, "test");
    ASSERT_TRUE(game.save->Save());

    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_FALSE(log.Contains("no cloud registry")) << "a cloud module found no account facade";

    // The facades of the outside services are saved with the game's modules, in the file's order.
    const std::vector<std::string> keys = SavedKeys(folder.path(), device);
    for (const char* key : {"GameAds", "GameServices", "GameIAP", "UserData", "ItemManager"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    const auto& order = GameComposition::SaveOrder();
    auto rank = [&order](const std::string& key) {
        return std::find(order.begin(), order.end(), key) - order.begin();
    };
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) < rank(b);
    }));
    engine::Application::SetPersistentDataPath({});
}

// A first run writes its save file by itself (the periodic save of a changed profile) with every
// module of the game, in the order the modules are registered.
TEST(GameRootTest, AFirstRunSavesAllNineteenModulesInTheirOrder) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "root-test-first-run";
    engine::Device::SetUniqueIdentifier(device);
    engine::Application app;
    GameComposition::Objects game = ComposeEveryLayer(folder.path(), 7);
    for (int i = 0; i < 70; ++i) app.Step(0.1f);

    EXPECT_EQ(SavedKeys(folder.path(), device), GameComposition::SaveOrder());
    // The daily bonus and the timed packs are cloud modules too.
    std::vector<std::string> cloudKeys;
    for (IPlayfabData* module : GameServices::I()->PlayfabDataList()) cloudKeys.push_back(module->Key());
    for (const char* key : {"DailyBonusManager", "TimePackManager"})
        EXPECT_NE(std::find(cloudKeys.begin(), cloudKeys.end(), key), cloudKeys.end()) << key;
    engine::Destroy(game.main);
    app.Step(0.1f);
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
