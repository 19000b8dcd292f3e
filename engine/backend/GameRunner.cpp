/*
 * Drives the application frame by frame between a backend and an optional play script. The render
 * hook fills frame_, which Present then shows and the script's screenshots read, so both work from
 * one drawing. Within a frame the script acts twice, before the step and after the picture is
 * presented.
 */
#include "engine/backend/GameRunner.h"

#include "engine/app/Application.h"
#include "engine/backend/Backend.h"
#include "engine/time/Time.h"

namespace engine {

GameRunner::GameRunner(Application& app, Backend& backend) : app_(app), backend_(backend) {
    renderHook_ = app_.AddRenderHook([this] { DrawRegistry::BuildFrame(frame_); });
}

GameRunner::~GameRunner() {
    // The hook captures this, so it must not outlive the runner.
    app_.RemoveHook(renderHook_);
}

void GameRunner::SetScript(std::vector<PlayScriptEvent> events) {
    PlayScriptPlayer::Hooks hooks;
    hooks.screenshot = [this](const std::string& file) { return backend_.Screenshot(frame_, file); };
    hooks.setPaused = [this](bool paused) { app_.SetPaused(paused); };
    hooks.quit = [this] { app_.Quit(); };
    player_ = std::make_unique<PlayScriptPlayer>(std::move(events), std::move(hooks));
}

int GameRunner::Run(const RunSettings& settings) {
    double start = Time::unscaledTimeAsDouble();
    int64_t first = framesRun_;
    while (!app_.QuitRequested()) {
        double now = Time::unscaledTimeAsDouble() - start;
        // Counted from this call's start, since framesRun_ keeps growing over repeated runs: with
        // first = 100 and a limit of 10, the loop ends at 110.
        if (settings.frames && framesRun_ - first >= *settings.frames) break;
        if (settings.seconds && now >= *settings.seconds - 1e-6) break;
        if (settings.stopWhenScriptEnds && (!player_ || player_->Done())) break;
        backend_.PumpEvents(app_);
        if (app_.QuitRequested()) break;
        if (player_) player_->BeforeFrame(now);
        app_.Step(backend_.FrameDelta());
        backend_.Present(frame_);
        ++framesRun_;
        if (player_) player_->AfterFrame(now);
    }
    return screenshotFailures() > 0 ? 1 : 0;
}

}  // namespace engine
