#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

// A headless 1080x1920 screen with the view manager, an event system, the sound manager (every
// effect counted) and the shipped localization table in English; frames are stepped with a fixed
// delta, taps land at the screen points of buttons, and screenshots go to build-test/screenshots.
namespace screentest {

// The view manager with its event system and the shipped localization table in English, added to
// a scene that already has its application.
class UiRig {
public:
    UiRig() {
        engine::GameObject* root = engine::GameObject::Create("UIManager");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        ui = root->AddComponent<molvane::UIManager>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        using tessaro::localization::LocalizationConfig;
        using tessaro::localization::LocalizationManager;
        config_.reset(static_cast<LocalizationConfig*>(
            tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
        LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                              engine::SystemLanguage::English, config_.get());
    }
    ~UiRig() {
        using tessaro::localization::LocalizationManager;
        LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                              engine::SystemLanguage::English, nullptr);
    }
    UiRig(const UiRig&) = delete;
    UiRig& operator=(const UiRig&) = delete;

    molvane::UIManager* ui = nullptr;

    // The screen point at the centre of a rect.
    static engine::Vector2 CentreOf(const engine::Transform* t) {
        auto* rt = dynamic_cast<const engine::RectTransform*>(t);
        if (!rt) return {};
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Draws the frame into build-test/screenshots/<name>.png and returns the path.
    static std::filesystem::path Screenshot(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::filesystem::path file = dir / (name + ".png");
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
        return file;
    }

private:
    std::unique_ptr<tessaro::localization::LocalizationConfig> config_;
};

class ScreenScene : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScreenScene() : rig_(Prepare(app)) { ui = rig_->ui; }

    // A sound id the manager can play: a 30 s clip, so no player is reused and Plays() counts it.
    void KnowSound(const std::string& id) {
        auto so = std::make_shared<molvane::SoundSO>();
        so->identifier = id;
        so->clip = std::make_shared<engine::AudioClip>(id, 30.0f);
        soundManager->Cache({so});
    }
    uint64_t Plays(const std::string& id) const {
        uint64_t plays = 0;
        for (const engine::AudioSource* source : soundManager->SfxSources())
            if (source->clip() && source->clip()->name() == id) plays += source->playCount();
        return plays;
    }

    void Step(int frames = 1) { app.StepFrames(frames, kFrame); }
    void StepSeconds(float seconds) { app.RunFor(seconds, kFrame); }

    static engine::Vector2 CentreOf(const engine::Transform* t) { return UiRig::CentreOf(t); }
    void Tap(engine::Vector2 p) {
        engine::Input::InjectPointerDown(p);
        Step();
        engine::Input::InjectPointerUp(p);
        Step();
    }
    void TapButton(const engine::Button* button) { Tap(CentreOf(button->transform())); }
    static std::filesystem::path Screenshot(const std::string& name) { return UiRig::Screenshot(name); }

    engine::Application app;
    molvane::SoundManager* soundManager = nullptr;
    molvane::UIManager* ui = nullptr;

private:
    std::unique_ptr<UiRig> Prepare(engine::Application&) {
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
        engine::Screen::SetSize(1080, 1920);
        auto* sound = engine::GameObject::Create("Sound");
        sound->SetActive(false);
        soundManager = sound->AddComponent<molvane::SoundManager>();
        soundManager->_sfxAudioSourceCount = 64;
        sound->SetActive(true);
        return std::make_unique<UiRig>();
    }
    std::unique_ptr<UiRig> rig_;
};

}  // namespace screentest
