#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Sprite;

// The pixels of a picture, row by row from the bottom (y = 0 is the lowest row), as bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // A PNG or JPEG file; nothing (and a log line) when it cannot be read.
    static std::optional<Picture> ReadFile(const std::filesystem::path& file);
    // The picture a sprite is drawn from (data/<path>.png); nothing for a sprite without a picture
    // file (a placeholder or a shape described in code).
    static std::optional<Picture> OfSprite(const Sprite& sprite);
};

}  // namespace engine
