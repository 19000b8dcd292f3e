#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace hometest {

// The game as the tests compose it, on the shipped data and saving in a fresh folder, stepped past
// its first frames; the home screens' tests tap its buttons.
class ComposedGameFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `addUpperLayers`: the upper layers' managers a test adds on "Main" (none by default).
    explicit ComposedGameFixture(uint32_t seed,
                                 std::function<void(GameComposition::Objects&)> addUpperLayers = {}) {
        GameComposition::Settings settings;
        settings.persistentDataPath = folder.path();
        settings.seed = seed;
        settings.addUpperLayers = std::move(addUpperLayers);
        game = GameComposition::Compose(settings);
        app.StepFrames(30, kFrame);
        // A player who has answered the rating prompt, so that the home menu's start-up chain
        // offers nothing unless a test sets it up.
        game.user->SetRateShowRemain(0);
    }
    ~ComposedGameFixture() override { engine::Application::SetPersistentDataPath({}); }

    // The shipped texts in English, whatever an earlier game of the same run left behind.
    void UseEnglishTexts() {
        using tessaro::localization::LocalizationManager;
        texts_.reset(static_cast<tessaro::localization::LocalizationConfig*>(
            tessaro::localization::LocalizationConfigDataLoader().LoadConfig().release()));
        LocalizationManager::Instance()->Init(LocalizationManager::DefaultLanguages(),
                                              engine::SystemLanguage::English, texts_.get());
    }

    // A press and a release on the button's centre, and the frames that carry the click.
    void Tap(const engine::Button* button) {
        const engine::Vector2 p = screentest::UiRig::CentreOf(button->transform());
        engine::Input::InjectPointerDown(p);
        app.Step(kFrame);
        engine::Input::InjectPointerUp(p);
        app.StepFrames(2, kFrame);
    }

    boardtest::ShippedGameData data;
    savetest::TempFolder folder;
    engine::Application app;
    GameComposition::Objects game;

private:
    std::unique_ptr<tessaro::localization::LocalizationConfig> texts_;
};

}  // namespace hometest
