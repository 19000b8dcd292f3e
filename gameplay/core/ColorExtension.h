#pragma once

#include "engine/math/Color.h"

// The game's colour arithmetic. engine::Color has components 0-1; engine::Color32 bytes 0-255.
class ColorExtension {
public:
    // Euclidean distance over red, green and blue (alpha ignored).
    static float Distance(const engine::Color& color, const engine::Color& target);
    // The same, with the bytes of `color` taken as they are (0-255) against the 0-1 target.
    static float Distance(const engine::Color32& color, const engine::Color& target);
    static float Magnitude(const engine::Color32& color);
    static float Magnitude(const engine::Color& color);
    // True when red, green and blue are all below 0.025.
    static bool IsCloseToBlack(const engine::Color& color);
};
