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
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/save/SaveManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/tutorial/TutorialChristmasEvent.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/ChristmasEventPopup.h"
#include "meta/events/EventMartManager.h"
#include "services/backend/GameServices.h"
#include "tests/app/EveryLayer.h"
#include "tests/app/SavedKeys.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

using apptest::ComposeEveryLayer;
using apptest::SavedKeys;

// The log capture starts before the game is composed, so errors logged during composition count as
// well as those of the two seconds (120 frames of 1/60 s) that follow. The coins then change the
// profile, and an explicit save writes the file whose keys are read back.
TEST(GameRootTest, EveryLayerJoinsTheGameAndItsSaveFileWithoutAnError) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "root-test-device";
    // The identifier is set before the game starts because the same one is handed to SavedKeys to
    // read the file back.
    engine::Device::SetUniqueIdentifier(device);
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Objects game = ComposeEveryLayer(folder.path(), 5);
    for (int i = 0; i < 120; ++i) app.Step(1.0f / 60.0f);
    game.user->AddCoin(5, "test");
    // A fatal check, since everything about the keys below depends on the file having been
    // written.
    ASSERT_TRUE(game.save->Save());

    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_FALSE(log.Contains("no cloud registry")) << "a cloud module found no account facade";

    // The facades of the outside services are saved with the game's modules, in the file's order.
    const std::vector<std::string> keys = SavedKeys(folder.path(), device);
    // These are samples from the services and from the game's own modules. A missing key is
    // reported by its name and the loop goes on to the others.
    for (const char* key : {"GameAds", "GameServices", "GameIAP", "UserData", "ItemManager"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    const auto& order = GameComposition::SaveOrder();
    // The rank is a key's position in the registration order. A key that is not in that list gets
    // order.size(), one past the last rank, so it sorts behind the known ones.
    auto rank = [&order](const std::string& key) {
        return std::find(order.begin(), order.end(), key) - order.begin();
    };
    // Gaps are allowed: ranks 0, 2, 5 pass and 0, 5, 2 fail. This check is about order alone; the
    // first-run test below compares the whole list.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        return rank(a) < rank(b);
    }));
    // The path is process-wide, so it is cleared to keep the next test from inheriting this test's
    // temporary folder.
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
    // Seven seconds of game time in steps of 0.1 s. Nothing here calls Save(), so the file has to
    // come from the game's own periodic save within that time.
    for (int i = 0; i < 70; ++i) app.Step(0.1f);

    // Comparing whole lists fails on a missing key, an extra key or a swapped pair.
    EXPECT_EQ(SavedKeys(folder.path(), device), GameComposition::SaveOrder());
    // The daily bonus, the spin wheel and the timed packs are cloud modules too.
    std::vector<std::string> cloudKeys;
    for (IPlayfabData* module : GameServices::I()->PlayfabDataList()) cloudKeys.push_back(module->Key());
    for (const char* key : {"DailyBonusManager", "SpinWheelManager", "TimePackManager"})
        EXPECT_NE(std::find(cloudKeys.begin(), cloudKeys.end(), key), cloudKeys.end()) << key;
    engine::Destroy(game.main);
    app.Step(0.1f);
    engine::Application::SetPersistentDataPath({});
}

// The seasonal lesson's event button opens the event's popup on the shipped track.
TEST(GameRootTest, TheSeasonalLessonOpensTheEventPopupOnTheShippedTrack) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    auto clock = std::make_shared<engine::FakeDeviceClock>();
    // The date is fixed before the game is composed, so start-up already runs on it and the result
    // does not depend on the day the test is run.
    clock->SetLocalNow(engine::DateTime(2026, 12, 20, 18, 0, 0));
    engine::DeviceClock::Set(clock);
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Objects game = ComposeEveryLayer(folder.path(), 5);
    for (int i = 0; i < 60; ++i) app.Step(1.0f / 60.0f);
    ASSERT_NE(EventMartManager::I(), nullptr);
    EXPECT_EQ(EventMartManager::I()->GetChristmasEventMartData().size(), 4u)
        << "its table is read at start-up";
    // Stage 12 is past stage 10, from which the home menu's chain offers this lesson.
    game.user->SetStage(12);
    ChristmasEventManager* event = ChristmasEventManager::I();
    ASSERT_NE(event, nullptr);
    event->SetChristmasEventForHomeTab();
    // Setting the event up for the Home tab must leave one reward entry for each configured level;
    // the popup's cell count is compared with the same list further down.
    EXPECT_EQ(event->Data().levelRewardItem.size(), event->Configs().Datas().size());

    // The lesson is opened by its id instead of waiting for the home chain, and gets one frame
    // before its event button is pressed.
    auto* lesson = game.ui->Open<TutorialChristmasEvent>(Define::UIName::TUTORIAL_CHRISTMAS_EVENT);
    ASSERT_NE(lesson, nullptr);
    app.Step(1.0f / 60.0f);
    lesson->OnClickChristmas();
    // A second and a half for the lesson's click to bring up the popup.
    for (int i = 0; i < 90; ++i) app.Step(1.0f / 60.0f);
    molvane::BaseUIView* shown = nullptr;
    ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::CHRISTMAS_EVENT_POPUP, shown));
    auto* popup = dynamic_cast<ChristmasEventPopup*>(shown);
    ASSERT_NE(popup, nullptr);
    // One cell per reward entry shows that the popup was filled from the event's data.
    EXPECT_EQ(popup->scroller->NumberOfCells(), static_cast<int>(event->Data().levelRewardItem.size()));
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    engine::Destroy(game.main);
    app.Step(0.1f);
    // The clock is process-wide too, so the fake must not stay in place for later tests.
    engine::DeviceClock::Reset();
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
