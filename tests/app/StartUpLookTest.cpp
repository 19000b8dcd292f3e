// The game's first second as a new player sees it: the loading view from the first frame, its bar
// moving, in the player's language.

#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/LoadingUI.h"
#include "gameplay/startup/GameComposition.h"
#include "gameplay/startup/MainManager.h"
#include "tests/app/EveryLayer.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/LookShots.h"

namespace {

// Steps of a sixtieth of a second, so the one-second run below takes about sixty of them.
constexpr float kFrame = 1.0f / 60.0f;

TEST(StartUpLookTest, TheFirstFrameShowsTheLoadingViewAndItsBarMovesInTheFirstSecond) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Device::SetUniqueIdentifier("start-up-look");
    engine::Application app;
    GameComposition::Objects game = apptest::ComposeEveryLayer(folder.path(), 5, 1, true);
    // A single step comes before the checks, so the view must already be up after the first frame.
    app.Step(kFrame);
    screentest::LookShots("startup-first-frame");
    molvane::BaseUIView* loading = nullptr;
    // The call also sets the pointer that the loop below follows, so a miss has to end the test
    // here.
    ASSERT_TRUE(game.ui->IsSpecificViewShown(Define::UIName::LOADING_UI, loading));
    for (const engine::Text* text : loading->gameObject()->GetComponentsInChildren<engine::Text>())
        EXPECT_EQ(text->text().find("<STRING_"), std::string::npos)
            << text->text() << ": a key, not its text";
    app.RunFor(1.0f, kFrame);
    screentest::LookShots("startup-one-second");
    ASSERT_NE(game.manager->Loading(), nullptr);
    // After about a second the bar must be more than a twentieth full.
    EXPECT_GT(game.manager->Loading()->FillAmount(), 0.05f);
    engine::Destroy(game.main);
    // One more step lets the destruction finish while the application and the save folder still
    // exist.
    app.Step(0.1f);
    // The data path is static and outlives the test, so it is emptied for the tests that follow.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
