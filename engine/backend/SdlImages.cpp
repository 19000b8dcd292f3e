/*
 * Loads pictures from the data folder once and hands out the same surface afterwards. Get stores a
 * null for a path that gives no picture, so the disk is not searched again for it until Clear;
 * Forget frees a loaded surface and leaves such nulls in place. The surfaces belong to this class,
 * so a pointer from Get dies with Forget or Clear.
 */
#include "engine/backend/SdlImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {}  // namespace

SdlImages::SdlImages() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlImages::~SdlImages() {
    Clear();
}

SdlImages& SdlImages::Shared() {
    static SdlImages images;
    return images;
}

void SdlImages::Clear() {
    for (auto& [path, surface] : surfaces_)
        if (surface) SDL_FreeSurface(surface);
    surfaces_.clear();
}

size_t SdlImages::keptPixels() const {
    size_t pixels = 0;
    for (const auto& [path, surface] : surfaces_)
        if (surface) pixels += static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
    return pixels;
}

void SdlImages::Forget(std::string_view path) {
    auto it = surfaces_.find(path);
    if (it == surfaces_.end() || !it->second) return;  // a missing picture stays known as missing
    SDL_FreeSurface(it->second);
    surfaces_.erase(it);
}

SDL_Surface* SdlImages::Get(std::string_view path) {
    auto it = surfaces_.find(path);
    if (it != surfaces_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    if (Resources::IsSafeRelativePath(path)) {
        std::filesystem::path base = Resources::DataRoot() / std::string(path);
        // The path as written comes first, so one that already has its extension is found. A file
        // that cannot be decoded is logged and the next extension is tried.
        for (const char* ext : {"", ".png", ".jpg"}) {
            std::filesystem::path file = base;
            file += ext;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            surface = IMG_Load(file.string().c_str());
            if (surface) break;
            Log::Error("[Sprite] Cannot read picture \"" + file.string() + "\": " + IMG_GetError());
        }
    }
    surfaces_.emplace(std::string(path), surface);
    return surface;
}

}  // namespace engine
