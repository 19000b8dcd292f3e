/*
 * Builds a time-stamped file path and hands it to the screen capture, either for the enlarged
 * screen or for one camera at a chosen size. Both ways return the path only when the capture
 * reports success, and an empty string otherwise.
 */
#include "foundation/molvane/components/ScreenshotHandler.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/DeviceClock.h"

namespace molvane {

void ScreenshotHandler::LateUpdate() {
    // The shortcut is read and nothing more is done with it.
    (void)engine::Input::GetKeyDown(screenshotShortcut);
}

std::string ScreenshotHandler::FileName(int width, int height) const {
    engine::DateTime now = engine::DeviceClock::Now();
    char stamp[32];
    // Zero-padded parts, largest unit first, make the names of one size sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string folder = _folderPath.empty()
                                   ? (engine::Application::persistentDataPath() / "Screenshots").string()
                                   : _folderPath;
    return folder + "/screenshot_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp +
           ".png";
}

std::string ScreenshotHandler::TakeScreenCaptureScreenshot() {
    // This size only goes into the name, as the capture gets the multiplier itself: a 1080 x 1920
    // screen with multiplier 3 is named 3240x5760.
    int w = engine::Screen::width() * gameViewSizeMultiplier,
        h = engine::Screen::height() * gameViewSizeMultiplier;
    std::string path = FileName(w, h);
    if (!engine::ScreenCapture::CaptureScreenshot(path, gameViewSizeMultiplier)) return {};
    return path;
}

std::string ScreenshotHandler::TakeRenderTextureScreenshot() {
    // Built before the camera check so that the warning can name the file.
    std::string path = FileName(resolutionWidth, resolutionHeight);
    const engine::Camera* camera = targetCamera.get();
    if (!camera) {
        engine::Log::Warning("[Screenshot] No camera to render; nothing written to " + path);
        return {};
    }
    if (!engine::ScreenCapture::CaptureCamera(*camera, path, resolutionWidth, resolutionHeight)) return {};
    return path;
}

}  // namespace molvane
