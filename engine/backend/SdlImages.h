#pragma once

#include <map>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Pictures of the data folder by sprite path ("Items/item_01" finds data/Items/item_01.png or .jpg),
// read once and kept for every renderer. A path with no picture (or a broken one, which is logged)
// gives nothing, and the renderer draws a placeholder in its place.
class SdlImages {
public:
    static SdlImages& Shared();
    ~SdlImages();

    SDL_Surface* Get(std::string_view path);
    // Lets a picture go (a renderer that keeps its own copy of it); it is read again when asked for.
    void Forget(std::string_view path);
    void Clear();
    // The pictures read and kept, and their pixels.
    size_t kept() const { return surfaces_.size(); }
    size_t keptPixels() const;

private:
    SdlImages();
    std::map<std::string, SDL_Surface*, std::less<>> surfaces_;
};

}  // namespace engine
