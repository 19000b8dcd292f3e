/*
 * Plays rewarded ads in an overlay that waits for the viewer's tap, and checks at which moment the
 * reward is paid. The fixture builds one scene in which the integrations and the overlay share the
 * same mediation and network objects, so an ad requested through an integration shows up in the
 * overlay. The test then moves time with scene.Run and closes the ad by injecting pointer events
 * at the centre of its close button.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Screen.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedAdOverlay.h"
#include "platform/ads/SimulatedMediation.h"
#include "services/ads/AdMobIntegration.h"
#include "services/ads/IronSourceIntegration.h"
#include "tests/platform/AdTestScene.h"

namespace {

// The window's form of the simulated ads: the viewer closes the overlay with its button.
class SimulatedAdOverlayTest : public ::testing::Test {
protected:
    AdTestScene scene;
    std::shared_ptr<SimulatedMediation> mediation;
    std::shared_ptr<SimulatedAdNetwork> network;
    IronSourceIntegration* iron = nullptr;
    SimulatedAdOverlay* overlay = nullptr;
    int paid = 0;

    SimulatedAdOverlayTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        SimulatedMediation::Settings settings;
        // Without auto-close the ad stays up after its countdown, which lets the test tell a tap
        // before the end from a tap after it.
        settings.autoClose = false;
        settings.initLatency = 0.1f;
        // The test's run of 1 stops inside this length, and its run of 6 goes past it.
        settings.rewarded.showLength = 5;
        mediation = std::make_shared<SimulatedMediation>(settings, scene.clock, scene.random);
        SimulatedAdNetwork::Settings networkSettings;
        networkSettings.autoClose = false;
        networkSettings.initLatency = 0.1f;
        network = std::make_shared<SimulatedAdNetwork>(networkSettings, scene.clock, scene.random);
        iron = scene.host->AddComponent<IronSourceIntegration>();
        iron->SetMediation(mediation, "85460dcd5");
        auto* admob = scene.host->AddComponent<AdMobIntegration>();
        admob->SetNetwork(network, {"a", "b"});
        overlay = scene.host->AddComponent<SimulatedAdOverlay>();
        overlay->SetNetworks(mediation.get(), network.get());
        iron->Init(true);
        admob->Init();
        // Initialisation takes 0.1 and loading takes time as well, so this run lets the banner and
        // the first video become ready; the test body expects both at once.
        scene.Run(1.5f);
    }

    engine::Vector2 CloseButtonCentre() {
        engine::Transform* close =
            overlay->gameObject()->transform()->Find("SimulatedAds/Advertisement/Close");
        EXPECT_NE(close, nullptr);
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        auto corners = close->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(engine::Vector2 p) {
        // Press and release are both injected before the single step, so one frame handles the
        // complete click.
        engine::Input::InjectPointerDown(p);
        engine::Input::InjectPointerUp(p);
        scene.app.Step(AdTestScene::kFrame);
    }
};

TEST_F(SimulatedAdOverlayTest, ClosingBeforeTheCountdownEndsPaysNothingClosingAfterPays) {
    EXPECT_TRUE(overlay->BannerShown());
    iron->ShowAd("lose_free_gift_ads", AdType::Reward, {}, [this] { ++paid; });
    scene.Run(1);
    ASSERT_TRUE(overlay->OverlayShown());
    EXPECT_FALSE(overlay->BannerShown()) << "the overlay covers the banner";
    {
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        const auto file = std::filesystem::path(SHELFWISE_BINARY_DIR) / "simulated-ad-overlay.png";
        EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
    }
    Tap(CloseButtonCentre());
    EXPECT_FALSE(overlay->OverlayShown());
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(scene.musicPaused);

    scene.Run(1);  // the next video loads
    iron->ShowAd("lose_free_gift_ads", AdType::Reward, {}, [this] { ++paid; });
    scene.Run(6);
    EXPECT_TRUE(overlay->OverlayShown()) << "in a window the viewer closes it";
    // The countdown of 5 has run out after 6, but the reward callback waits for the ad to close,
    // so the count is still zero until the tap below.
    EXPECT_EQ(paid, 0);
    Tap(CloseButtonCentre());
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(overlay->OverlayShown());
}

}  // namespace
