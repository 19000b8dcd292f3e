/*
 * Turns SDL surfaces, from a file or from the shared sprite images, into plain pixel arrays that
 * no longer depend on SDL. Both entry points go through FromSurface, which passes a missing
 * surface on as an empty result.
 */
#include "engine/backend/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/SdlImages.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Frees only its own converted copy; the surface passed in stays with the caller. ReadFile
// therefore frees what it loaded, while OfSprite leaves the shared image alone.
std::optional<Picture> FromSurface(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which the p[0] to p[3]
    // reads below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // SDL keeps the top row first; a picture keeps the bottom row first.
        const auto* line =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - row) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = line + static_cast<size_t>(x) * 4;
            picture.pixels[static_cast<size_t>(row) * rgba->w + x] = Color32{p[0], p[1], p[2], p[3]};
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace

std::optional<Picture> Picture::ReadFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error("[Picture] Cannot read \"" + file.string() + "\": " + IMG_GetError());
        return std::nullopt;
    }
    std::optional<Picture> picture = FromSurface(loaded);
    SDL_FreeSurface(loaded);
    return picture;
}

std::optional<Picture> Picture::OfSprite(const Sprite& sprite) {
    return FromSurface(SdlImages::Shared().Get(sprite.path()));
}

}  // namespace engine
