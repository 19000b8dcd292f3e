#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A picture: its resource path under data/ (without ".png"), its size in pixels, pixels per world
// unit and nine-slice border. A sprite whose file is missing or unreadable is a placeholder: it
// keeps its path and a placeholder size, and the backend draws a coloured shape with its name.
// Sprites are made by SpriteLoader and live as long as the process, so a plain pointer to one stays
// valid.
class Sprite {
public:
    struct Desc {
        Vector2 pixelSize{100, 100};
        float pixelsPerUnit = 100;
        Vector4 border{};  // left, bottom, right, top, in pixels
        Vector2 pivot{0.5f, 0.5f};
        bool placeholder = false;
    };

    Sprite(std::string path, Desc desc);

    const std::string& path() const { return path_; }
    // The last part of the path ("goldIcon" for "Image/Shop/goldIcon").
    const std::string& name() const { return name_; }
    Vector2 pixelSize() const { return desc_.pixelSize; }
    float pixelsPerUnit() const { return desc_.pixelsPerUnit; }
    Vector4 border() const { return desc_.border; }
    Vector2 pivot() const { return desc_.pivot; }
    bool isPlaceholder() const { return desc_.placeholder; }
    // Size in world units (pixels / pixels per unit).
    Vector2 boundsSize() const;
    // A stable colour derived from the path, for placeholders.
    Color placeholderColor() const;

private:
    std::string path_;
    std::string name_;
    Desc desc_;
};

}  // namespace engine
