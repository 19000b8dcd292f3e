// The revive at time-up paid by a rewarded video, end to end: the level's countdown runs out, the
// player taps the offer's ad button, the simulated video plays with the music paused, and the level
// goes on with the added time once the video closes.

#include <gtest/gtest.h>

#include "gameplay/screens/TimeUpPopup.h"
#include "platform/LocalServiceStandIns.h"
#include "platform/ads/SimulatedAds.h"
#include "services/ads/AdsGameHooks.h"
#include "services/ads/GameAds.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

constexpr const char* kMiddleRow = "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0";
constexpr const char* kTwoMoves = "2:1-2-2 7:0-1-1 12:0-2-0";

class ReviveByRewardedAd : public flowtest::LevelScene {
protected:
    GameAds* ads = nullptr;
    LocalServiceStandIns* standIns = nullptr;
    bool musicPaused = false;

    ReviveByRewardedAd() {
        UseLevels({Row(1, 30, kMiddleRow, kTwoMoves)});
        SkipLessons();
        engine::GameObject* services = engine::GameObject::Create("Services");
        ads = services->AddComponent<GameAds>();
        standIns = LocalServiceStandIns::Attach(services, {{}, false, 3, false});
        AdsGameHooks::Current().pauseMusic = [this] { musicPaused = true; };
        AdsGameHooks::Current().resumeMusic = [this] { musicPaused = false; };
        ads->Init();
        StepSeconds(2);  // both networks start; the first video loads
    }
    ~ReviveByRewardedAd() override { AdsGameHooks::Reset(); }
};

TEST_F(ReviveByRewardedAd, TheRevivePaysWhenTheWatchedVideoCloses) {
    Start(1);
    StepSeconds(31);
    auto* timeUp = OpenView<TimeUpPopup>(Define::UIName::TIME_UP_POPUP);
    ASSERT_NE(timeUp, nullptr);
    Click(timeUp->adsButton.get());
    SimulatedMediation& mediation = *standIns->Ads()->Mediation();
    ASSERT_NE(mediation.Showing(), nullptr) << "the video plays";
    EXPECT_TRUE(musicPaused);
    EXPECT_EQ(mediation.Rewarded().Label(), "Rewarded video");
    EXPECT_LE(timeManager->GetCurrentTime(), 0.0f) << "no time before the video closes";
    EXPECT_EQ(levelManager->RetryLeft(), 1);

    StepSeconds(5.1f);  // the video's length; headless it closes by itself
    EXPECT_EQ(mediation.Showing(), nullptr);
    EXPECT_FALSE(musicPaused);
    EXPECT_EQ(levelManager->RetryLeft(), 0);
    EXPECT_GT(timeManager->GetCurrentTime(), Define::ADDED_RETRY_LEVEL_TIME - 1);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
    EXPECT_EQ(mediation.Rewarded().LoadStarts().size(), 2u) << "the next video loads after the close";
}

}  // namespace
