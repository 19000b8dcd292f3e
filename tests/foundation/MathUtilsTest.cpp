/*
 * Checks the MathUtils float helpers against small tables of inputs and expected results. The
 * tests share no state. Where a test loops over a table, the row's input or name goes into the
 * message, so a failure tells which row broke.
 */
#include "foundation/molvane/MathUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using molvane::MathUtils;

// Absolute, yet wide enough for the largest value compared with it, 250, where neighbouring floats
// are about 1.5e-5 apart.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

TEST(MathUtils, Remap) {
    struct Case {
        float x, a, b, c, d, expected;
    };
    // The share of the way from a to b carries over to c and d: 15 gives 100 + 1.5 * 100 = 250,
    // and in the reversed row (2 - 10) / (0 - 10) = 0.8.
    for (const Case& c : std::vector<Case>{{5, 0, 10, 100, 200, 150},
                                           {15, 0, 10, 100, 200, 250},  // no clamp
                                           {-5, 0, 10, 100, 200, 50},
                                           {2, 10, 0, 0, 1, 0.8f},  // reversed source range
                                           {5, 0, 10, 200, 100, 150}})
        EXPECT_NEAR(MathUtils::Remap(c.x, c.a, c.b, c.c, c.d), c.expected, kTolerance) << c.x;
}

TEST(MathUtils, ClampAngleCorrectsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // A full turn is added or taken off at most once before the limits apply: -400 + 360 = -40
    // fits, while 800 - 360 = 440 does not and ends at 360. Exactly 360 stays as it is.
    for (const Case& c : std::vector<Case>{{-400, -90, 90, -40},
                                           {800, 0, 360, 360},  // one correction gives 440
                                           {370, 0, 90, 10},
                                           {-370, -90, 0, -10},
                                           {45, 0, 30, 30},
                                           {-45, -30, 30, -30},
                                           {20, 0, 30, 20},
                                           {360, 0, 360, 360}})
        EXPECT_FLOAT_EQ(MathUtils::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(MathUtils, AngleBetween2DRunsFullCircle) {
    struct Case {
        Vector2 a, b;
        float expected;
    };
    // Angles run clockwise from a to b, so swapping the vectors turns 90 into 270. A zero vector
    // gives 0, not NaN.
    for (const Case& c : std::vector<Case>{{{1, 0}, {0, 1}, 270},
                                           {{0, 1}, {1, 0}, 90},
                                           {{1, 0}, {1, 0}, 0},
                                           {{1, 0}, {-1, 0}, 180},
                                           {{2, 0}, {-3, -3}, 135},
                                           {{0, 0}, {1, 0}, 0},
                                           {{1, 0}, {0, 0}, 0}})
        EXPECT_NEAR(MathUtils::AngleBetween2D(c.a, c.b), c.expected, 1e-3f) << c.a << " " << c.b;
}

// DirectionFromAngle turns from +z towards +x with y at 0, DirectionFromAngle2D from +x towards +y
// with z at 0.
TEST(MathUtils, DirectionsFromAngles) {
    ExpectNear(MathUtils::DirectionFromAngle(0), {0, 0, 1}, "forward at 0");
    ExpectNear(MathUtils::DirectionFromAngle(90), {1, 0, 0}, "right at 90");
    ExpectNear(MathUtils::DirectionFromAngle(180), {0, 0, -1}, "back at 180");
    ExpectNear(MathUtils::DirectionFromAngle2D(0), {1, 0, 0}, "x axis at 0");
    ExpectNear(MathUtils::DirectionFromAngle2D(90), {0, 1, 0}, "y axis at 90");
    ExpectNear(MathUtils::DirectionFromAngle2D(-90), {0, -1, 0}, "down at -90");
}

TEST(MathUtils, ProjectPointOnLineStaysOnTheSegment) {
    struct Case {
        const char* name;
        Vector3 point, start, end, expected;
        float distance;
    };
    // Past an end, that end is the nearest point: (14, 3, 0) is sqrt(16 + 9) = 5 away from (10, 0,
    // 0). A segment of no length yields its start, with no division by zero.
    const std::vector<Case> cases = {
        {"beside the middle", {5, 3, 0}, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 3},
        {"beyond the end", {14, 3, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 5},
        {"before the start", {-3, -4, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 5},
        {"start equals end", {3, 4, 0}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 3.7416575f},
        {"slanted", {0, 2, 0}, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}, 1.4142135f},
    };
    for (const Case& c : cases) {
        ExpectNear(MathUtils::ProjectPointOnLine(c.point, c.start, c.end), c.expected, c.name);
        EXPECT_NEAR(MathUtils::DistanceBetweenPointAndLine(c.point, c.start, c.end), c.distance, kTolerance)
            << c.name;
    }
}

TEST(MathUtils, NormalizeFloatRoundsHalvesToEven) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // Scaled by a power of ten, 0.125 becomes 12.5, a tie that goes to the even 12; with -2
    // decimals, 1234 becomes 12.34 and then 1200.
    for (const Case& c : std::vector<Case>{{2.5f, 0, 2},
                                           {3.5f, 0, 4},
                                           {-2.5f, 0, -2},
                                           {1.2345f, 2, 1.23f},
                                           {1.235f, 2, 1.24f},
                                           {0.125f, 2, 0.12f},
                                           {1234.0f, -2, 1200},
                                           {1e10f, 2, 1e10f}})  // beyond the 32-bit range once scaled
        EXPECT_FLOAT_EQ(MathUtils::NormalizeFloat(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

}  // namespace
