/*
 * Checks the colour helpers on hand-picked values: lengths and distances are taken over red, green
 * and blue only, in floats or raw bytes, and near-black is judged channel by channel.
 */
#include "gameplay/core/ColorExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::Color32;

TEST(GameColorExtension, DistanceAndMagnitudeIgnoreAlpha) {
    EXPECT_FLOAT_EQ(ColorExtension::Distance(Color{1, 0, 0, 0}, Color{0, 0, 0, 1}), 1.0f);
    // The channels differ by 0.3, 0.4 and 0, so the result is sqrt(0.09 + 0.16) = 0.5.
    EXPECT_FLOAT_EQ(ColorExtension::Distance(Color{0.1f, 0.2f, 0.3f}, Color{0.4f, 0.6f, 0.3f}), 0.5f);
    EXPECT_FLOAT_EQ(ColorExtension::Magnitude(Color{0.3f, 0.4f, 0, 0.9f}), 0.5f);
    EXPECT_FLOAT_EQ(ColorExtension::Magnitude(Color32{3, 4, 0, 17}), 5.0f);
}

// The byte form is taken as it is: 255 against 1 is a distance of 254, not 0.
TEST(GameColorExtension, ByteColourDistanceUsesTheRawBytes) {
    EXPECT_FLOAT_EQ(ColorExtension::Distance(Color32{255, 0, 0, 255}, Color{1, 0, 0}), 254.0f);
    EXPECT_FLOAT_EQ(ColorExtension::Distance(Color32{0, 3, 4, 0}, Color{0, 0, 0}), 5.0f);
}

TEST(GameColorExtension, IsCloseToBlackNeedsEveryChannelBelowTheThreshold) {
    struct Case {
        Color color;
        bool expected;
    };
    // The rows place the limit above 0.02 and no higher than 0.025. Three channels of 0.02 have a
    // length of about 0.035 yet pass, so a test on magnitude would fail here.
    for (const Case& c : std::vector<Case>{{{0.02f, 0.02f, 0.03f}, false},
                                           {{0.02f, 0.02f, 0.02f}, true},
                                           {{0, 0, 0, 0}, true},
                                           {{0.025f, 0, 0}, false},
                                           {{0, 0.03f, 0}, false}})
        EXPECT_EQ(ColorExtension::IsCloseToBlack(c.color), c.expected) << c.color;
}

}  // namespace
