#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {
class Camera;
}

namespace molvane {

// A development aid that names and takes screenshots, written by the backend's screen capture (the
// same headless and in the window). Files go to _folderPath, or to "Screenshots" in the data folder
// while no folder is set.
class ScreenshotHandler : public engine::Component {
public:
    enum class Methods { ScreenCapture = 0, RenderTexture = 1 };
    void LateUpdate() override;

    // Does nothing.
    void TakeScreenshot() {}
    // The screen enlarged by gameViewSizeMultiplier; the file path, or empty when nothing was written.
    std::string TakeScreenCaptureScreenshot();
    // targetCamera at resolutionWidth x resolutionHeight; the file path, or empty when nothing was written.
    std::string TakeRenderTextureScreenshot();
    // "<folder>/screenshot_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png" in local time.
    std::string FileName(int width, int height) const;

    Methods method = Methods::ScreenCapture;
    engine::KeyCode screenshotShortcut = engine::KeyCode::K;
    int gameViewSizeMultiplier = 3;
    engine::Ref<engine::Camera> targetCamera;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    std::string _folderPath;
};

}  // namespace molvane
