#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct SdlBackendOptions {
    int width = 540;  // the window, in screen points; the 1080 x 1920 canvas is fitted into it
    int height = 960;
    std::string title;  // the window's title (the product's)
    bool vsync = true;
    bool audio = true;
    bool softwareRenderer = false;  // skip the accelerated renderer
};

// The desktop: a resizable portrait window that shows the canvas scaled to fit with bars where the
// shapes differ; the mouse is the single touch, Escape the back key; minimising pauses the
// application and restoring resumes it; focus changes are its focus notices; closing the window
// quits. Frames are paced to the target frame rate (60 unless the game sets one) by vsync where the
// renderer has it, and by sleeping out the rest of each frame otherwise. Sound plays through
// SDL_mixer.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;

    // Opens the window (and, once the first frame is shown, the audio device); false, with error(), when no
    // window can be opened. What SDL and the libraries under it print while they look for a display or a
    // sound device is kept off standard error: error() and the audio warning say what happened.
    bool Open();
    const std::string& error() const { return error_; }

    bool headless() const override { return false; }
    void PumpEvents(Application& app) override;
    float FrameDelta() override;
    void Present(const DrawList& frame) override;

    // Why no window could be opened when no video driver was asked for by name, from the display
    // variables of `env` (getenv by default): which display could not be reached, or that none is set.
    using Environment = std::function<const char*(const char* name)>;
    static std::string NoDisplayReason(const Environment& env);

    // Handles one SDL event as PumpEvents does.
    void HandleEvent(const SDL_Event& event, Application& app);

    // The fit of the canvas into the window's drawable pixels.
    Letterbox letterbox() const;
    // A window point (a mouse position) in screen pixels of the canvas (origin bottom left).
    Vector2 WindowToScreen(int x, int y) const;

    SDL_Window* window() const { return window_; }
    bool vsync() const { return vsync_; }
    SdlAudio& audio() { return audio_; }

private:
    void PaceFrame(bool behindVsync);

    SdlBackendOptions options_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    SdlAudio audio_;
    bool audioPending_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
    uint64_t frameStart_ = 0;
    uint64_t lastDeltaAt_ = 0;
    bool redraw_ = true;  // the window needs drawing again (shown, resized, exposed)
};

}  // namespace engine
