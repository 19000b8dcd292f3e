#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {
class Camera;
}

namespace molvane {

// A development aid that names and takes screenshots. The capture itself is the backend's: it
// installs a capture function; without one nothing is written and the operations answer an empty
// path.
class ScreenshotHandler : public engine::Component {
public:
    enum class Methods { ScreenCapture = 0, RenderTexture = 1 };
    // Writes a PNG of the screen (or of a camera) of the given size to the path; true when written.
    using Capture =
        std::function<bool(const std::string& path, int width, int height, const engine::Camera* camera)>;

    void LateUpdate() override;

    // Does nothing.
    void TakeScreenshot() {}
    // The screen enlarged by gameViewSizeMultiplier; the file path, or empty when nothing was written.
    std::string TakeScreenCaptureScreenshot();
    // targetCamera at resolutionWidth x resolutionHeight; the file path, or empty when nothing was written.
    std::string TakeRenderTextureScreenshot();
    // "<folder>/screenshot_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png" in local time.
    std::string FileName(int width, int height) const;

    static void SetCapture(Capture capture);

    Methods method = Methods::ScreenCapture;
    engine::KeyCode screenshotShortcut = engine::KeyCode::K;
    int gameViewSizeMultiplier = 3;
    engine::Ref<engine::Camera> targetCamera;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    std::string _folderPath;
};

}  // namespace molvane
