#pragma once

#include <filesystem>
#include <memory>

#include "engine/backend/SdlRenderer.h"
#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// A picture in memory that SDL's software renderer draws frames into; it opens no window and needs no
// display. Screenshots and the render benchmark use it.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

    // Draws `frame` (laid out on a canvas of `canvasSize` screen pixels) fitted into the picture.
    void Render(const DrawList& frame, Vector2 canvasSize);
    // Draws `frame` as a window does: over the picture of the frame rendered before, only where the
    // two differ (the whole picture the first time). False when nothing changed.
    bool RenderChanges(const DrawList& frame, Vector2 canvasSize);
    void SetKeepsOnlyTextures(bool on) {
        if (drawer_) drawer_->SetKeepsOnlyTextures(on);
    }
    SdlRenderer::Kept kept() const { return drawer_ ? drawer_->kept() : SdlRenderer::Kept{}; }
    // The rectangles the last RenderChanges drew again.
    const std::vector<PixelBox>& lastDamage() const { return drawer_->lastDamage(); }
    // Writes the picture as PNG, making the folder when needed; false (and an error line) on failure.
    bool SavePng(const std::filesystem::path& file) const;

    // Renders `frame` at `width` x `height` and writes it as PNG.
    static bool Screenshot(const DrawList& frame, Vector2 canvasSize, const std::filesystem::path& file,
                           int width = 1080, int height = 1920);

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace engine
