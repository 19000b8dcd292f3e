/*
 * Builds a fresh draw list, from the whole screen or from one camera, and hands it to the software
 * canvas to be written as a picture. Both captures pass through Write, which checks the size
 * first.
 */
#include "engine/backend/ScreenCapture.h"

#include <string>

#include "engine/app/Screen.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Write(const DrawList& frame, const std::filesystem::path& file, int width, int height) {
    // With a 1080x1920 screen, superSize 8 gives a height of 15360 and passes; 9 gives 17280 and
    // is refused.
    if (width <= 0 || height <= 0 || width > ScreenCapture::kMaxSide || height > ScreenCapture::kMaxSide) {
        Log::Error("[Screenshot] A picture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " cannot be written to \"" + file.string() + "\"");
        return false;
    }
    // The screen's size goes along separately from the picture's, because the two may differ.
    return SoftwareCanvas::Screenshot(frame, ScreenSize(), file, width, height);
}

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, int superSize) {
    DrawList frame;
    DrawRegistry::BuildFrame(frame);
    // Zero and negative factors count as 1.
    const int scale = superSize < 1 ? 1 : superSize;
    return Write(frame, file, Screen::width() * scale, Screen::height() * scale);
}

bool ScreenCapture::CaptureCamera(const Camera& camera, const std::filesystem::path& file, int width,
                                  int height) {
    DrawList frame;
    camera.Render(frame);
    return Write(frame, file, width, height);
}

}  // namespace engine
