/*
 * Derives a sprite's name, world size and placeholder colour from its path and description.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string path, Desc desc) : path_(std::move(path)), desc_(desc) {
    size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // Keeps boundsSize from dividing by zero.
    if (desc_.pixelsPerUnit <= 0) desc_.pixelsPerUnit = 100;
}

Vector2 Sprite::boundsSize() const {
    return {desc_.pixelSize.x / desc_.pixelsPerUnit, desc_.pixelSize.y / desc_.pixelsPerUnit};
}

Color Sprite::placeholderColor() const {
    unsigned h = 2166136261u;
    for (unsigned char c : path_) h = (h ^ c) * 16777619u;
    // Each channel maps one byte of the path's hash to 0.35..0.85: byte 0 gives 0.35, byte 255
    // gives 0.35 + 0.5.
    auto ch = [&](int shift) { return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xFF) / 255.0f; };
    return {ch(0), ch(8), ch(16), 1};
}

}  // namespace engine
