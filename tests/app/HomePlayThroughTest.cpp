// A new player from an empty data folder plays to stage 12 through the home screen: each level is
// started from the Home tab's play button and the stage-ready popup, won, its reward claimed, and
// the home menu opened again, whose start-up chain offers what is due one popup at a time. A
// screenshot is taken at every home opening once the chain has ended on the Home tab.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/core/GameObject.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/TutorialType.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/startup/GameComposition.h"
#include "home/HomeMenu.h"
#include "tests/app/EveryLayer.h"
#include "tests/app/HomeAutoplay.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(HomePlayThroughTest, ANewPlayerReachesStageTwelveThroughHomeAndItsStartUpChain) {
    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Device::SetUniqueIdentifier("home-play-through");
    engine::Application app;
    GameComposition::Objects game = apptest::ComposeEveryLayer(folder.path(), 4, 1);
    // The lessons would wait for their own taps.
    for (const auto& member : molvane::EnumTraits<TutorialType>::members)
        game.user->ModifTutorialProgress(member.value, true);
    app.RunFor(4.0f, kFrame);
    // The shipped texts in English, whatever an earlier game of the same run left behind.
    using tessaro::localization::LocalizationManager;
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts(
        static_cast<tessaro::localization::LocalizationConfig*>(
            tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
    LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                          engine::SystemLanguage::English, texts.get());

    apptest::HomeAutoplay autoplay(app, game);
    int openings = 0;
    while (game.user->Stage() < 12) {
        HomeMenu* home = nullptr;
        ASSERT_TRUE(autoplay.WinAndGoHome([&](HomeMenu* shown) {
            home = shown;
            screentest::UiRig::Screenshot("home-opening-stage-" + std::to_string(game.user->Stage()));
        })) << autoplay.failure;
        ++openings;
        ASSERT_TRUE(autoplay.PlayNext(home)) << autoplay.failure;
    }
    const std::vector<std::string>& offered = autoplay.offered;
    EXPECT_EQ(openings, 11);
    // What the chain offered on the way, in its order: the rating prompt from stage 3, the daily
    // bonus at the first opening, the starter pack from stage 8.
    std::string joined;
    for (const std::string& line : offered) joined += line + "\n";
    EXPECT_NE(joined.find(std::string(" ") + Define::UIName::DAILY_BONUS_POPUP), std::string::npos) << joined;
    EXPECT_NE(joined.find(std::string("3 ") + Define::UIName::RATING_POPUP), std::string::npos) << joined;
    EXPECT_NE(joined.find(std::string("8 ") + Define::UIName::STARTER_PACK_POPUP), std::string::npos)
        << joined;
    engine::Destroy(game.main);
    app.Step(0.1f);
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
