#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace engine {

// Finds sprites by resource path. The picture is data/<path>.png; its size is read from the PNG
// header. A missing file gives a placeholder sprite (and one log line per path); a broken file too,
// never a crash. An empty or unsafe path (absolute, or with "..") gives nothing. Authored settings
// (pixels per unit, nine-slice border) are registered in code by the templates that need them.
class SpriteLoader {
public:
    // The sprite at `path`, made on first use and kept; null for an empty or unsafe path.
    static const Sprite* Load(std::string_view path);
    // Sets the authored settings of a path (its size stays the file's when the file exists).
    static void Configure(std::string path, float pixelsPerUnit, Vector4 border = {});
    // A sprite described in code (no file), e.g. a generated shape; replaces nothing already loaded.
    static const Sprite* Register(std::string path, Sprite::Desc desc);

    // The pixel size of a PNG file, when its header can be read.
    static std::optional<Vector2> ReadPngSize(const std::string& file);

    // Size given to a placeholder.
    static constexpr float kPlaceholderSize = 100;
};

}  // namespace engine
