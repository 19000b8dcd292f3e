#include "foundation/molvane/components/ScreenshotHandler.h"

#include <cstdio>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/DeviceClock.h"

namespace molvane {

namespace {
ScreenshotHandler::Capture& Installed() {
    static ScreenshotHandler::Capture capture;
    return capture;
}
}  // namespace

void ScreenshotHandler::SetCapture(Capture capture) {
    Installed() = std::move(capture);
}

void ScreenshotHandler::LateUpdate() {
    // The shortcut is read and nothing more is done with it.
    (void)engine::Input::GetKeyDown(screenshotShortcut);
}

std::string ScreenshotHandler::FileName(int width, int height) const {
    engine::DateTime now = engine::DeviceClock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return _folderPath + "/screenshot_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp +
           ".png";
}

std::string ScreenshotHandler::TakeScreenCaptureScreenshot() {
    int w = engine::Screen::width() * gameViewSizeMultiplier,
        h = engine::Screen::height() * gameViewSizeMultiplier;
    std::string path = FileName(w, h);
    if (!Installed() || !Installed()(path, w, h, nullptr)) {
        engine::Log::Warning("[Screenshot] No screen capture on this backend; nothing written to " + path);
        return {};
    }
    return path;
}

std::string ScreenshotHandler::TakeRenderTextureScreenshot() {
    std::string path = FileName(resolutionWidth, resolutionHeight);
    const engine::Camera* camera = targetCamera.get();
    if (!Installed() || !camera || !Installed()(path, resolutionWidth, resolutionHeight, camera)) {
        engine::Log::Warning("[Screenshot] No camera capture on this backend; nothing written to " + path);
        return {};
    }
    return path;
}

}  // namespace molvane
