/*
 * Runs ad tests on simulated time. Run steps the application frame by frame, the pump on host
 * moves clock along with it, and simulated networks built on clock and random follow. The hooks
 * read stage and removedAds when they are called, so a test can change either during a run.
 */
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "platform/ads/SimulatedAdPump.h"
#include "services/ads/AdsGameHooks.h"

// A scene for the ad services: the simulated networks' clock pumped every frame, and the game's
// side of the ads (stage, remove-ads, music, notices) recorded.
struct AdTestScene {
    static constexpr float kFrame = 1.0f / 60;

    engine::Application app;
    SimulatedAdClock clock;
    // The fixed seed makes random outcomes repeat from run to run.
    std::shared_ptr<std::mt19937> random = std::make_shared<std::mt19937>(7);
    engine::GameObject* host = engine::GameObject::Create("Ads");
    int stage = 1;
    bool removedAds = false;
    bool musicPaused = false;
    int musicPauses = 0;
    std::vector<std::string> notices;

    AdTestScene() {
        host->AddComponent<SimulatedAdPump>()->SetClock(&clock);
        AdsGameHooks& hooks = AdsGameHooks::Current();
        hooks.stage = [this] { return stage; };
        hooks.isRemovedAds = [this] { return removedAds; };
        hooks.pauseMusic = [this] {
            musicPaused = true;
            ++musicPauses;
        };
        hooks.resumeMusic = [this] { musicPaused = false; };
        hooks.showNotice = [this](const std::string& text) { notices.push_back(text); };
    }
    // The hooks are global and capture this, so they must not outlive the scene.
    ~AdTestScene() { AdsGameHooks::Reset(); }

    void Run(float seconds) { app.RunFor(seconds, kFrame); }
};
