/*
 * Checks that RectExtension::Intersects counts shared edges and corners as contact, and that
 * swapping the two rectangles does not change the answer.
 */
#include "foundation/molvane/RectExtension.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using molvane::RectExtension;

TEST(RectExtension, IntersectsUnlessOneLiesWhollyToASide) {
    struct Case {
        const char* name;
        Rect other;
        bool expected;
    };
    const Rect base{0, 0, 10, 10};
    // A Rect is x, y, width, height: {-5, -5, 5, 5} ends exactly at the corner (0, 0) of base and
    // counts, while {-6, 0, 5, 5} ends at x = -1 and does not.
    const std::vector<Case> cases = {
        {"overlapping", {5, 5, 10, 10}, true},          {"inside", {2, 2, 1, 1}, true},
        {"containing", {-5, -5, 30, 30}, true},         {"sharing the right edge", {10, 0, 5, 10}, true},
        {"sharing the top edge", {0, 10, 10, 5}, true}, {"touching a corner", {-5, -5, 5, 5}, true},
        {"wholly right", {10.5f, 0, 5, 5}, false},      {"wholly left", {-6, 0, 5, 5}, false},
        {"wholly above", {0, 11, 5, 5}, false},         {"wholly below", {0, -5.5f, 5, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectExtension::Intersects(base, c.other), c.expected) << c.name;
        EXPECT_EQ(RectExtension::Intersects(c.other, base), c.expected) << c.name << " (swapped)";
    }
}

}  // namespace
