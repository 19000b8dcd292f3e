#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/PlayScript.h"
#include "engine/render/DrawList.h"

namespace engine {

class Application;
class Backend;

struct RunSettings {
    std::optional<int64_t> frames;    // stop after this many frames
    std::optional<double> seconds;    // stop once this much run time has passed
    bool stopWhenScriptEnds = false;  // stop once every event of the script has been played
};

// The frame loop of a run: platform events, the play script, one application frame, the frame's
// drawing (every DrawSource, into one DrawList), and showing it. It ends when the application quits
// (the window closed, a script's quit), or at the limits of the settings.
class GameRunner {
public:
    GameRunner(Application& app, Backend& backend);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    void SetScript(std::vector<PlayScriptEvent> events);

    // 0 when the run went well; 1 when a screenshot of the script could not be written.
    int Run(const RunSettings& settings);

    // The last frame's drawing.
    const DrawList& frame() const { return frame_; }
    int64_t framesRun() const { return framesRun_; }
    int screenshotFailures() const { return player_ ? player_->screenshotFailures() : 0; }

private:
    Application& app_;
    Backend& backend_;
    DrawList frame_;
    int renderHook_ = 0;
    std::unique_ptr<PlayScriptPlayer> player_;
    int64_t framesRun_ = 0;
};

}  // namespace engine
