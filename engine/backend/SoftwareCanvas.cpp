/*
 * Draws frames with SDL into a surface in memory and can write that surface as a PNG. The
 * constructor builds a chain in which each link needs the one before: surface, then software
 * renderer, then drawer. A failed step logs an error and leaves the rest null, and the public
 * methods test ok() before they draw or save. Both render paths fit the frame into the picture
 * through a Letterbox built anew for each call.
 */
#include "engine/backend/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("[Render] A picture of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels cannot be drawn");
        return;
    }
    // ARGB8888: the format SDL's fast scaling and blending copies write into.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("[Render] Cannot make a picture: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("[Render] Cannot start the software renderer: ") + SDL_GetError());
        return;
    }
    // ok() looks at renderer_ alone, so the drawer is made as soon as the renderer exists; a
    // canvas that is ok() has both.
    drawer_ = std::make_unique<SdlRenderer>(renderer_, surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Members are destroyed after this body, so the drawer is reset by hand while the renderer and
    // surface it was given still exist. The surface goes last because the renderer draws into it.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Render(const DrawList& frame, Vector2 canvasSize) {
    if (!ok()) return;
    drawer_->Draw(frame, Letterbox(canvasSize, {static_cast<float>(width_), static_cast<float>(height_)}));
    SDL_RenderPresent(renderer_);
}

bool SoftwareCanvas::RenderChanges(const DrawList& frame, Vector2 canvasSize) {
    if (!ok()) return false;
    const Letterbox box(canvasSize, {static_cast<float>(width_), static_cast<float>(height_)});
    if (!drawer_->DrawChanges(frame, box, false)) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

bool SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    if (!ok()) {
        Log::Error("[Screenshot] No picture to write to \"" + file.string() + "\"");
        return false;
    }
    std::error_code ec;
    // A folder that can't be made raises no exception and isn't reported here; it shows up as the
    // failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        Log::Error("[Screenshot] Cannot write \"" + file.string() + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SoftwareCanvas::Screenshot(const DrawList& frame, Vector2 canvasSize, const std::filesystem::path& file,
                                int width, int height) {
    SoftwareCanvas canvas(width, height);
    // With a size of zero or less this draws nothing, and SavePng then logs the error and returns
    // false.
    canvas.Render(frame, canvasSize);
    bool written = canvas.SavePng(file);
    if (written) Log::Info("[Screenshot] " + file.string());
    return written;
}

}  // namespace engine
