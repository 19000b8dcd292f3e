// The lucky wheel in the whole game: its shipped tables, the ads facade over the simulated ad
// network, and the save file.

#include <string>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/save/SaveManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/startup/GameComposition.h"
#include "meta/spinwheel/SpinWheelManager.h"
#include "meta/spinwheel/SpinWheelPopup.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs one ad-paid spin from the press on the button to the reward popup. The save file is read
// while the wheel still turns, so the count must have been written by then and not when the wheel
// stops.
TEST(SpinWheelInGameTest, AnAdSpinThroughTheGamesAdsIsPaidAndSavedBeforeTheWheelStops) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    const std::string device = "spin-in-game-device";
    // The save file is scrambled with this identifier. It is set before the game is composed, and
    // the same text is passed to ReadSaveFile below.
    engine::Device::SetUniqueIdentifier(device);
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Settings settings;
    settings.persistentDataPath = folder.path();
    settings.seed = 11;
    GameRoot::Options options;
    options.crashReports = false;
    GameRoot::AddEveryLayer(settings, options);
    GameComposition::Objects game = GameComposition::Compose(settings);
    // Two seconds of frames let the startup run before the managers are looked up.
    app.StepFrames(120, kFrame);

    SpinWheelManager* wheel = SpinWheelManager::I();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->Config(), nullptr) << "the shipped wheel is accepted";
    SpinWheelPopup* popup = SpinWheelPopup::Open();
    ASSERT_NE(popup, nullptr);
    app.RunFor(0.5f, kFrame);
    screentest::UiRig::Screenshot("spin_wheel_in_game");
    ASSERT_TRUE(popup->_adsSpinButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->_adsProgressText->text(), "0/5");
    // Taken before the spin, as the base that a currency reward is measured against.
    const int32_t coins = game.user->Coin();

    const engine::Vector2 at = screentest::UiRig::CentreOf(popup->_adsSpinButton->transform());
    // Injected pointer events take effect at the start of a frame, so the press and the release
    // each get a step of their own and the button sees a whole tap.
    engine::Input::InjectPointerDown(at);
    app.Step(kFrame);
    engine::Input::InjectPointerUp(at);
    app.Step(kFrame);
    // The rewarded video plays and closes; then the wheel turns.
    for (int i = 0; i < 60 * 60 && !popup->IsSpinning(); ++i) app.Step(kFrame);
    // The wait above gives up after 3600 frames, one minute of game time, so an ad that does not
    // finish fails here.
    ASSERT_TRUE(popup->IsSpinning());
    EXPECT_EQ(wheel->SpinAdsCount(), 1);
    const auto saved = savetest::SavedModule(
        savetest::ReadSaveFile(folder.path(), molvane::SaveManager::SAVE_NAME, device), "SpinWheelManager");
    EXPECT_EQ(saved["todayAdSpinsCount"], 1) << "on disk while the wheel still turns";

    // Long enough for the wheel to stop and the reward popup to open.
    app.RunFor(6.5f, kFrame);
    molvane::BaseUIView* shown = nullptr;
    ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::REWARD_POPUP, shown));
    const auto& reward = dynamic_cast<RewardPopup*>(shown)->Rewards();
    ASSERT_EQ(reward.size(), 1u);
    // The wheel can also pay something other than currency; the coin balance is compared just for
    // a currency reward.
    if (reward[0].rewardType == RewardPopupItem::Currency) {
        EXPECT_EQ(game.user->Coin(), coins + reward[0].amount);
    }
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // Destroy only marks the object; the step after it carries the destruction out at the end of
    // its frame, while the application still exists.
    engine::Destroy(game.main);
    app.Step(kFrame);
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
