// The framework's small components: screenshots, particle notices and the scale pulse.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/molvane/components/ParticleSystemCallback.h"
#include "foundation/molvane/components/ScaleAnimation.h"
#include "foundation/molvane/components/ScreenshotHandler.h"

using namespace engine;

namespace {

// Allows each channel to be off by up to 2, which absorbs rounding in rendering and in the file: a
// green of 253 matches 255, while 252 does not. Alpha is not compared.
bool SameColour(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) < 3 && std::abs(a.g - b.g) < 3 && std::abs(a.b - b.b) < 3;
}

class ScreenshotHandlerTest : public ::testing::Test {
protected:
    ScreenshotHandlerTest() {
        Screen::SetSize(60, 100);
        Application::SetPersistentDataPath(folder.path());
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        // The main camera clears to green and the side camera to blue, so one pixel tells which
        // camera made a picture.
        main->AddComponent<Camera>()->SetBackgroundColor({0, 1, 0, 1});
        side = GameObject::Create("Side Camera")->AddComponent<Camera>();
        side->SetBackgroundColor({0, 0, 1, 1});
        handler = GameObject::Create("Tools")->AddComponent<molvane::ScreenshotHandler>();
    }
    // The screen size is static and would otherwise stay at 60 by 100 for the tests that follow.
    ~ScreenshotHandlerTest() override { Screen::SetSize(1080, 1920); }

    // Declared before the Application, so it is created first and destroyed last, and the data
    // path stays valid for as long as the Application lives.
    savetest::TempFolder folder;
    Application app;
    Camera* side = nullptr;
    molvane::ScreenshotHandler* handler = nullptr;
};

TEST_F(ScreenshotHandlerTest, ScreenCaptureWritesTheEnlargedScreenAndNamesIt) {
    // The 60 by 100 screen doubled gives 120 by 200, which must show both in the file name and in
    // the picture itself.
    handler->gameViewSizeMultiplier = 2;
    app.Step(1.0f / 60);
    const std::string path = handler->TakeScreenCaptureScreenshot();
    ASSERT_FALSE(path.empty());
    const std::string folderText = (folder.path() / "Screenshots").string();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(path.rfind(folderText + "/screenshot_120x200_", 0), 0u) << path;
    // The time of the capture differs on each run, so only its shape is checked, anchored to the
    // end of the name.
    EXPECT_TRUE(std::regex_search(path, std::regex(R"(_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}\.png$)"))) << path;
    auto picture = Picture::ReadFile(path);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 120);
    EXPECT_EQ(picture->height, 200);
    EXPECT_TRUE(SameColour(picture->At(60, 100), Color32{0, 255, 0, 255})) << "the main camera's background";
}

TEST_F(ScreenshotHandlerTest, RenderTextureRendersTheTargetCameraAtItsResolution) {
    // A folder set here takes the place of the default Screenshots folder under the persistent
    // data path.
    handler->_folderPath = (folder.path() / "shots").string();
    handler->targetCamera = side;
    // Unrelated to the 60 by 100 screen, so a picture taken at screen size would fail the checks
    // below.
    handler->resolutionWidth = 32;
    handler->resolutionHeight = 48;
    const std::string path = handler->TakeRenderTextureScreenshot();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.rfind(handler->_folderPath + "/screenshot_32x48_", 0), 0u) << path;
    auto picture = Picture::ReadFile(path);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 48);
    EXPECT_TRUE(SameColour(picture->At(10, 10), Color32{0, 0, 255, 255})) << "the target camera's background";
}

TEST_F(ScreenshotHandlerTest, NothingToRenderAnswersAnEmptyPath) {
    LogCapture log;
    EXPECT_EQ(handler->TakeRenderTextureScreenshot(), "") << "no target camera";
    handler->targetCamera = side;
    // A camera is set by now, so only the resolution, still unset, can be the reason for the
    // refusal.
    EXPECT_EQ(handler->TakeRenderTextureScreenshot(), "") << "no resolution";
    EXPECT_TRUE(log.Contains("[Screenshot]"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Screenshots")) << "nothing written";
}

TEST(ParticleSystemCallbackTest, RaisesEveryNoticeOfItsEffect) {
    Application app;
    GameObject* effect = GameObject::Create("Sparkle");
    auto* particles = effect->AddComponent<ParticleSystem>();
    // Three frames of 1/60 s, so the five frames stepped later are enough for the effect to end by
    // itself.
    particles->SetDuration(0.05f);
    auto* callback = effect->AddComponent<molvane::ParticleSystemCallback>();
    ASSERT_EQ(callback->particleSystem(), particles);
    std::vector<std::string> seen;
    callback->EventOnParticleCollision.AddListener(
        [&](GameObject* other) { seen.push_back("hit " + other->name()); });
    callback->EventOnParticleTrigger.AddListener([&] { seen.push_back("trigger"); });
    callback->EventOnParticleSystemStopped.AddListener([&] { seen.push_back("stopped"); });
    // Counted apart from the other notices because it comes once a frame and would bury their
    // order in the list.
    int scheduled = 0;
    callback->EventOnParticleUpdateJobScheduled.AddListener([&] { ++scheduled; });

    GameObject* wall = GameObject::Create("Wall");
    particles->Collide(wall);  // not playing: nothing met
    app.Step(1.0f / 60);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(scheduled, 0);

    particles->Play();
    particles->Collide(wall);
    particles->EnterTrigger();
    app.StepFrames(5);
    // Comparing the whole list also proves that the collision before Play left nothing and that
    // the stop was announced once.
    EXPECT_EQ(seen, (std::vector<std::string>{"hit Wall", "trigger", "stopped"}));
    EXPECT_GE(scheduled, 3) << "scheduled each frame it played";
    const int whilePlaying = scheduled;
    app.StepFrames(3);
    EXPECT_EQ(scheduled, whilePlaying) << "a stopped effect schedules nothing";
}

TEST(ScaleAnimationTest, PulsesFromScaleFromToScaleToAndBack) {
    Application app;
    GameObject* badge = GameObject::Create("Badge");
    // Kept inactive while the fields are set, because enabling is what reads scaleFrom and starts
    // the pulse.
    badge->SetActive(false);
    auto* pulse = badge->AddComponent<ScaleAnimation>();
    pulse->scaleFrom = {0.5f, 0.5f, 0.5f};
    pulse->scaleTo = {1.5f, 1.5f, 1.5f};
    pulse->duration = 2;
    // Differs from both ends of the pulse, so the 0.5 read next can only come from the jump on
    // enabling.
    badge->transform()->SetLocalScale({3, 3, 3});
    badge->SetActive(true);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0.5f) << "jumps to scaleFrom when enabled";
    // Each way takes the full duration of 2 s and is linear. From 0.5 the scale is 1.0 after 1 s,
    // 1.5 after 2 s, 1.0 again after 3 s and 0.5 after 4 s; half a second into the second round it
    // is 0.75.
    struct Step {
        float advance;
        float scale;
    } steps[] = {{1, 1.0f}, {1, 1.5f}, {1, 1.0f}, {1, 0.5f}, {0.5f, 0.75f}};
    for (const Step& s : steps) {
        // Advances the tweens directly instead of stepping frames, so the elapsed time is exactly
        // what the table says.
        Tweens::Update(s.advance, s.advance);
        EXPECT_NEAR(badge->transform()->localScale().x, s.scale, 1e-3f);
        EXPECT_NEAR(badge->transform()->localScale().z, s.scale, 1e-3f);
    }
    // The pulse stood at 0.75 and rising, so another half second takes it to 1.0 even with the
    // component disabled.
    pulse->SetEnabled(false);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-3f) << "disabling does not stop the pulse";
    pulse->SetEnabled(true);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0.5f);
    Tweens::Update(1, 1);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-3f) << "one pulse, from the start again";
    // The first pulse was still running when the component was enabled again. A count of 1 shows
    // it was replaced; two would both be writing the same scale.
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 1);
}

}  // namespace
