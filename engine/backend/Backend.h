#pragma once

#include <filesystem>

#include "engine/render/DrawList.h"

namespace engine {

class Application;

// What the frame loop needs of a platform: its events, the length of each frame, showing a frame,
// and screenshots. The headless backend steps fixed frames and shows nothing; the SDL backend has a
// window.
class Backend {
public:
    virtual ~Backend() = default;

    virtual bool headless() const = 0;
    // Turns the platform's events into Input events and the application's notices.
    virtual void PumpEvents(Application& app) = 0;
    // The real time, in seconds, of the frame about to run.
    virtual float FrameDelta() = 0;
    // Shows a frame that has run (and waits out the rest of the frame where frames are paced).
    virtual void Present(const DrawList& frame) = 0;
    // Writes `frame` as a PNG of the reference size (1080 x 1920) through the software renderer.
    virtual bool Screenshot(const DrawList& frame, const std::filesystem::path& file);
};

// No window: frames of exactly 1/60 s, one after the other as fast as they run.
class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    bool headless() const override { return true; }
    void PumpEvents(Application&) override {}
    float FrameDelta() override { return kFrameDelta; }
    void Present(const DrawList&) override { ++presented_; }
    long presented() const { return presented_; }

private:
    long presented_ = 0;
};

}  // namespace engine
