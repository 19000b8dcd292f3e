/*
 * Checks how ColorExtension writes a colour as RGB hex text and how it swaps the alpha.
 */
#include "foundation/molvane/ColorExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using molvane::ColorExtension;

TEST(ColorExtension, ToHtmlStringRGBGivesSixUpperCaseDigits) {
    struct Case {
        Color color;
        std::string expected;
    };
    // A channel is scaled by 255 and rounded, halves going up: 0.1 gives 25.5, so 26 or 1A; 0.2
    // gives 51 or 33; 0.3 gives 76.5, so 77 or 4D.
    const std::vector<Case> cases = {
        {{1, 0, 0}, "FF0000"},
        {{0, 0, 0, 0}, "000000"},        // alpha plays no part
        {{0.5f, 0.5f, 0.5f}, "808080"},  // channels round to the nearest byte
        {{0.1f, 0.2f, 0.3f}, "1A334D"},
        {{2.0f, -1.0f, 0.2f}, "FF0033"},  // out-of-range channels are clamped
        {{0.0392157f, 0.6666667f, 0.9372549f}, "0AAAEF"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtension::ToHtmlStringRGB(c.color), c.expected) << c.color;
}

TEST(ColorExtension, WithAlphaReplacesOnlyTheAlpha) {
    EXPECT_EQ(ColorExtension::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.25f), (Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

}  // namespace
