/*
 * Treats a colour as a point in red, green and blue, and measures lengths and distances there
 * through one shared helper.
 */
#include "gameplay/core/ColorExtension.h"

#include <cmath>

namespace {

float Length(float r, float g, float b) {
    return std::sqrt(r * r + g * g + b * b);
}

}  // namespace

float ColorExtension::Distance(const engine::Color& color, const engine::Color& target) {
    return Length(color.r - target.r, color.g - target.g, color.b - target.b);
}

// No scaling takes place: byte white against a target of 1, 1, 1 differs by 254 per channel, which
// gives about 440.
float ColorExtension::Distance(const engine::Color32& color, const engine::Color& target) {
    return Length(static_cast<float>(color.r) - target.r, static_cast<float>(color.g) - target.g,
                  static_cast<float>(color.b) - target.b);
}

float ColorExtension::Magnitude(const engine::Color32& color) {
    return Length(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b));
}

float ColorExtension::Magnitude(const engine::Color& color) {
    return Length(color.r, color.g, color.b);
}

// The test is strict: 0.02 passes, 0.025 does not. In bytes that is 0 to 6.
bool ColorExtension::IsCloseToBlack(const engine::Color& color) {
    constexpr float kThreshold = 0.025f;
    return color.r < kThreshold && color.g < kThreshold && color.b < kThreshold;
}
