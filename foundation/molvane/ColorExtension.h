#pragma once

#include <string>

#include "engine/math/Color.h"

namespace molvane {

class ColorExtension {
public:
    // Six upper-case hexadecimal digits RRGGBB of the colour's 8-bit channels, no leading '#'.
    static std::string ToHtmlStringRGB(const engine::Color& color);
    // The same colour with its alpha replaced.
    static engine::Color WithAlpha(const engine::Color& color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

}  // namespace molvane
