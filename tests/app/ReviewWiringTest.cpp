// The whole game as the program builds it asks its own backend for the country and opens the store
// page of its own application id.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRoot.h"
#include "engine/app/Application.h"
#include "gameplay/startup/GameComposition.h"
#include "platform/review/ReviewStandIns.h"
#include "platform/review/SimulatedPrompts.h"
#include "services/review/GeoManager.h"
#include "services/review/ReviewClientManager.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

namespace {

// Sets the flag after the awaited check has finished, so the caller can step frames until the
// answer is in. The routine keeps plain pointers across the wait, so both must outlive it; the
// test's locals do, as it steps until the flag is set.
engine::Routine Check(GeoManager* geo, bool* done) {
    co_await geo->CheckUserLocationAsync();
    *done = true;
}

TEST(ReviewWiringTest, TheGameAsksItsBackendForTheCountryAndOpensItsOwnStorePage) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Application app;
    GameComposition::Settings settings;
    settings.persistentDataPath = folder.path();
    settings.seed = 3;
    GameRoot::Options options;
    options.crashReports = false;
    options.askWorldTime = false;
    // This goes before Compose, because the game is built from these settings.
    GameRoot::AddEveryLayer(settings, options);
    GameComposition::Objects game = GameComposition::Compose(settings);
    app.StepFrames(5, 1.0f / 60.0f);

    GeoManager* geo = GeoManager::I();
    ASSERT_NE(geo, nullptr);
    bool done = false;
    geo->StartCoroutine(Check(geo, &done));
    // The answer comes from the in-process backend on a worker thread.
    for (int frame = 0; frame < 100000 && !done; ++frame) app.Step(1.0f / 6000.0f);
    // The loop ends on the flag or after 100000 steps, about 16.7 seconds of game time, so an
    // answer that does not come fails here instead of hanging the run.
    ASSERT_TRUE(done);
    ASSERT_TRUE(geo->data.has_value()) << "the backend answered";
    EXPECT_EQ(geo->data->countryCode.size(), 2u);

    auto* review = Velmora::Libs::ReviewClientManager::I();
    ASSERT_NE(review, nullptr);
    review->DirectlyOpen();
    auto* standIns = game.main->GetComponent<platform::ReviewStandIns>();
    ASSERT_NE(standIns, nullptr);
    // Comparing the whole list also checks that exactly one address was opened.
    EXPECT_EQ(standIns->Urls()->Opened(),
              std::vector<std::string>{"market://details?id=" + settings.storeAppId});
    // The path is static and outlives the application object, so it is cleared for the tests that
    // follow.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
