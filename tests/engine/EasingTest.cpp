/*
 * Checks the easing curves, which turn a progress value t, normally from 0 to 1, into an eased
 * one. All tests go through EvaluateEase, a plain call with a kind and a progress, so they share
 * no state and can run in any order. Tables pin single points of the curves, while loops over the
 * kinds check what they have in common: their ends, the meeting of the two halves and the
 * overshoot. Kinds without a curve of their own must return the progress unchanged.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Indexed by the number of the Ease value, so the order must follow the enum, from 0 for Unset to
// 35 for InOutFlash. The names serve failure messages only.
const char* const kNames[] = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};

std::vector<Ease> CurvedKinds() {
    std::vector<Ease> kinds;
    // Numbers 2 to 31 run from InSine to InOutBounce. Unset, Linear and the four Flash kinds lie
    // outside and have a test of their own at the end.
    for (int i = 2; i <= 31; ++i) kinds.push_back(static_cast<Ease>(i));
    return kinds;
}

// One point on a curve. Most InOut rows can be checked against the In rows: InOutQuad at 0.25 is
// half of InQuad at 0.5, 0.25 / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. The InOutElastic
// and InOutBack rows do not follow this, as they use other constants than their In curves.
struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms (pi/4 angles, powers of two, the Back and Bounce
// constants), not by running the code under test.
const KnownValue kKnownValues[] = {
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InOutCirc, 0.75f, 0.93301270f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InOutElastic, 0.75f, 0.98803056f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InOutBack, 0.75f, 1.09968184f},
    {Ease::OutBounce, 0.2f, 0.3025f},       // first arc
    {Ease::OutBounce, 0.5f, 0.765625f},     // second arc
    {Ease::OutBounce, 0.8f, 0.94f},         // third arc
    {Ease::OutBounce, 0.95f, 0.98453125f},  // last arc
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
    // The curves do not clamp: progress outside 0..1 goes through the formula.
    {Ease::InQuad, 2.0f, 4.0f},
    {Ease::OutQuad, -1.0f, -3.0f},
    {Ease::InCubic, -1.0f, -1.0f},
    {Ease::OutCubic, 2.0f, 2.0f},
};

TEST(Easing, MatchesKnownValues) {
    for (const KnownValue& k : kKnownValues) {
        // The margin leaves room for float rounding and for the eight or so decimals given in the
        // table.
        EXPECT_NEAR(EvaluateEase(k.ease, k.t), k.expected, 2e-6f)
            << kNames[static_cast<int>(k.ease)] << " at " << k.t;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : CurvedKinds()) {
        // The ends are compared with a small margin because sines and powers may miss 0 or 1 by a
        // rounding error.
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f) << kNames[static_cast<int>(e)];
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f) << kNames[static_cast<int>(e)];
    }
}

TEST(Easing, ElasticAndExpoEndsAreExact) {
    // A plain power of two does not reach these ends: InExpo at 0 would give 2^-10, about 0.00098,
    // so the exact 0 needs a case of its own. OutExpo has the same gap at 1, which is why it
    // stands in the second list in place of InExpo.
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InExpo, Ease::InOutExpo}) {
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << kNames[static_cast<int>(e)];
    }
    for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::OutExpo, Ease::InOutExpo}) {
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << kNames[static_cast<int>(e)];
    }
}

TEST(Easing, BackOvershootsAndElasticOscillates) {
    float outBackMax = 0, inBackMin = 0, inOutBackMin = 0, inOutBackMax = 0;
    bool elasticAbove = false, elasticBelow = false;
    // Samples 0.01 to 0.99 and leaves out the ends, which are fixed at 0 and 1 and say nothing
    // about overshoot.
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
        inOutBackMin = std::min(inOutBackMin, EvaluateEase(Ease::InOutBack, t));
        inOutBackMax = std::max(inOutBackMax, EvaluateEase(Ease::InOutBack, t));
        float elastic = EvaluateEase(Ease::OutElastic, t);
        elasticAbove = elasticAbove || elastic > 1.0f;
        // The first climb from 0 lies below 1 without being a swing back, so values up to 0.2 do
        // not count here.
        elasticBelow = elasticBelow || (t > 0.2f && elastic < 1.0f);
    }
    // The sample at 0.5 alone passes these two bounds: OutBack is about 1.088 there and InBack
    // about -0.088.
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_LT(inOutBackMin, 0.0f);
    EXPECT_GT(inOutBackMax, 1.0f);
    EXPECT_TRUE(elasticAbove && elasticBelow) << "OutElastic swings around 1";
}

TEST(Easing, InOutCurvesMeetInTheMiddle) {
    // Each InOut curve switches formula at 0.5; both halves meet there at 0.5.
    for (Ease e :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce}) {
        // For the second check, InOutCirc is about 0.49 at 0.4999 and 0.51 at 0.5001, a gap of
        // 0.02 that fits within the 0.05 allowed.
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-6f) << kNames[static_cast<int>(e)];
        // InOutCirc is steep there, hence the loose bound; a wrong half would miss by far more.
        EXPECT_NEAR(EvaluateEase(e, 0.4999f), EvaluateEase(e, 0.5001f), 0.05f) << kNames[static_cast<int>(e)];
    }
}

TEST(Easing, LinearKindsAndUnknownNumbersPassTheProgressThrough) {
    // 0 and 1 are Unset and Linear, 32 to 35 the Flash kinds, and 36, 100 and -1 have no name in
    // the table above, so failures print the number instead.
    const int kinds[] = {0, 1, 32, 33, 34, 35, 36, 100, -1};
    for (int kind : kinds) {
        for (float t : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f}) {
            // Compared exactly, since the progress must come back untouched, even outside 0 to 1:
            // -0.5 stays -0.5 and 1.7 is not cut to 1.
            EXPECT_EQ(EvaluateEase(static_cast<Ease>(kind), t), t) << "kind " << kind << " at " << t;
        }
    }
}

}  // namespace
