#pragma once

#include <filesystem>

namespace engine {

class Camera;

// Pictures of what the game shows, written as PNG through the software renderer, the same with a
// window and headless: the whole screen as the frame draws it (every canvas and the main camera's
// world), or the world as one camera sees it.
class ScreenCapture {
public:
    // The screen enlarged `superSize` times (1 and more); false (and a log line) when nothing was written.
    static bool CaptureScreenshot(const std::filesystem::path& file, int superSize = 1);
    // The camera's picture at width x height; false (and a log line) when nothing was written.
    static bool CaptureCamera(const Camera& camera, const std::filesystem::path& file, int width, int height);
    // The largest side of a picture these write.
    static constexpr int kMaxSide = 16384;
};

}  // namespace engine
