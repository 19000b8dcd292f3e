/*
 * Draws screenshots in software at a fixed 1080 x 1920, with the Screen size at the call as the
 * canvas.
 */
#include "engine/backend/Backend.h"

#include "engine/app/Screen.h"
#include "engine/backend/SoftwareCanvas.h"

namespace engine {

bool Backend::Screenshot(const DrawList& frame, const std::filesystem::path& file) {
    Vector2 canvas{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return SoftwareCanvas::Screenshot(frame, canvas, file, 1080, 1920);
}

}  // namespace engine
