// The shop of the whole game: its cards over the local store that the program builds.

#include <string>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "home/HomeMenu.h"
#include "home/shop/ShopItemView.h"
#include "home/shop/ShopTab.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Builds the whole game over a temporary data folder, goes to the home menu's Shop tab and reads
// the price text on each card. Frames are stepped after composing, after going home and after the
// tab change, so each has time to take effect before the cards are read. The log capture exists
// before the game is composed, so an error logged at start-up fails the test as well as one from
// the shop.
TEST(HomeShopRootTest, EveryShopCardShowsTheLocalStoresPriceOnceTheStoreHasAnswered) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Device::SetUniqueIdentifier("home-shop-device");
    engine::Application app;
    engine::LogCapture log;
    GameComposition::Settings settings;
    settings.persistentDataPath = folder.path();
    settings.seed = 3;
    GameRoot::Options options;
    options.crashReports = false;
    options.askWorldTime = false;
    GameRoot::AddEveryLayer(settings, options);
    GameComposition::Objects game = GameComposition::Compose(settings);
    app.StepFrames(120, 1.0f / 60.0f);

    game.user->SetStage(7);
    game.manager->BackToHomeMenu(nullptr);
    app.StepFrames(10, 1.0f / 60.0f);
    molvane::BaseUIView* view = nullptr;
    ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::HOME_MENU, view));
    HomeMenu::RaiseTabTypeChanged(HomeTabType::Shop);
    app.StepFrames(5, 1.0f / 60.0f);
    int cards = 0;
    for (ShopItemView* card : view->gameObject()->GetComponentsInChildren<ShopItemView>(true)) {
        // A card waiting to be destroyed can still be found among the children; counting it would
        // push the total past 13.
        if (card->gameObject()->IsPendingDestroy()) continue;
        ++cards;
        // A search from position 0 can match only at the start: "US$ 1.99" gives 0, while a text
        // without the prefix gives npos and fails.
        EXPECT_EQ(card->txtPrice->text().rfind("US$ ", 0), 0u) << card->id << ": " << card->txtPrice->text();
    }
    EXPECT_EQ(cards, 13) << "the table's bundles";
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
