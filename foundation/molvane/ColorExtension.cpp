/*
 * Converts the colour to 8-bit channels, then prints red, green and blue as two-digit pairs,
 * dropping alpha.
 */
#include "foundation/molvane/ColorExtension.h"

#include <cstdio>

namespace molvane {

std::string ColorExtension::ToHtmlStringRGB(const engine::Color& color) {
    const engine::Color32 c = engine::Color32::From(color);
    char text[8];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

}  // namespace molvane
