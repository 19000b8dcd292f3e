/*
 * Checks easing between two values, for single numbers and for vectors, and the curves behind it.
 * GetValue and GetVector3Value turn time into a share of the duration, clamp it to 0 to 1 and ease
 * it, whereas CalculatorProgress eases whatever it is given. The table of curves ties each named
 * member to its EaseType, its number and one known value, and the engine's own easing must agree
 * by number.
 */
#include "foundation/tessaro/math/EaseCalculator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

namespace {

using tessaro::EaseCalculator;
using tessaro::EaseType;

TEST(EaseCalculator, GetValueEasesTheClampedShareOfTime) {
    // The arguments are start, end, duration and elapsed time. 0.25 of 0.5 seconds is half way,
    // where InOutSine gives 0.5, so the result is 1 + 0.2 * 0.5 = 1.1.
    EXPECT_NEAR(EaseCalculator::GetValue(1.0f, 1.2f, 0.5f, 0.25f, EaseType::InOutSine), 1.1f, 1e-6f);
    EXPECT_EQ(EaseCalculator::GetValue(1.0f, 1.2f, 0.5f, 0.75f, EaseType::InOutSine), 1.2f) << "past the end";
    EXPECT_EQ(EaseCalculator::GetValue(1.0f, 1.2f, 0.5f, -0.1f, EaseType::InOutSine), 1.0f)
        << "before the start";
    EXPECT_NEAR(EaseCalculator::GetValue(10.0f, 20.0f, 2.0f, 1.0f, EaseType::OutQuad), 17.5f, 1e-5f);
}

TEST(EaseCalculator, GetValueWithAShareClampsItToo) {
    // This overload takes the share directly: 0.5 cubed is 0.125, and 8 times that is 1.
    EXPECT_NEAR(EaseCalculator::GetValue(0.0f, 8.0f, 0.5f, EaseType::InCubic), 1.0f, 1e-6f);
    EXPECT_EQ(EaseCalculator::GetValue(0.0f, 8.0f, 3.0f, EaseType::InCubic), 8.0f);
    EXPECT_EQ(EaseCalculator::GetValue(2.0f, 8.0f, -3.0f, EaseType::InCubic), 2.0f);
    // Clamped before easing, so OutBack still overshoots inside the range but not past it.
    EXPECT_GT(EaseCalculator::GetValue(0.0f, 1.0f, 0.7f, EaseType::OutBack), 1.0f);
    EXPECT_EQ(EaseCalculator::GetValue(0.0f, 1.0f, 1.5f, EaseType::OutBack), 1.0f);
}

TEST(EaseCalculator, GetVector3ValueEasesEveryComponentAlike) {
    engine::Vector3 v =
        EaseCalculator::GetVector3Value({0, 10, -2}, {4, 20, 2}, 2.0f, 1.0f, EaseType::OutQuad);
    // Half the time gives 0.75 with OutQuad, applied to each axis: 0 + 4 * 0.75 = 3, 10 + 10 *
    // 0.75 = 17.5 and -2 + 4 * 0.75 = 1.
    EXPECT_NEAR(v.x, 3.0f, 1e-5f);
    EXPECT_NEAR(v.y, 17.5f, 1e-5f);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    EXPECT_EQ(EaseCalculator::GetVector3Value({0, 10, -2}, {4, 20, 2}, 2.0f, 9.0f, EaseType::OutQuad),
              (engine::Vector3{4, 20, 2}));
    EXPECT_EQ(EaseCalculator::GetVector3Value({0, 10, -2}, {4, 20, 2}, 2.0f, -1.0f, EaseType::OutQuad),
              (engine::Vector3{0, 10, -2}));
}

TEST(EaseCalculator, CalculatorProgressDoesNotClamp) {
    // Without clamping, 1.5 is simply squared to 2.25, so callers that need a result in range must
    // clamp the share themselves.
    EXPECT_NEAR(EaseCalculator::CalculatorProgress(1.5f, EaseType::InQuad), 2.25f, 1e-6f);
    EXPECT_NEAR(EaseCalculator::CalculatorProgress(-0.5f, EaseType::InCubic), -0.125f, 1e-6f);
    EXPECT_EQ(EaseCalculator::CalculatorProgress(1.5f, EaseType::Linear), 1.5f);
}

TEST(EaseCalculator, FlashKindsAndUnknownTypesActAsLinear) {
    // 0 is Unset, 1 is Linear and 32 to 35 are the flash kinds; 36, 64 and -3 have no curve of
    // their own here. All must return the input unchanged, also outside 0 to 1, hence the exact
    // comparison.
    for (int type : {0, 1, 32, 33, 34, 35, 36, 64, -3}) {
        for (float t : {-0.25f, 0.0f, 0.4f, 1.0f, 1.25f}) {
            EXPECT_EQ(EaseCalculator::CalculatorProgress(t, static_cast<EaseType>(type)), t)
                << type << " at " << t;
        }
    }
}

// Each named member, the type that routes to the same curve, and one hand-worked value of it.
struct NamedCurve {
    float (*member)(float);
    EaseType type;
    int number;  // the type's stored number
    float t;
    float expected;
};

const NamedCurve kCurves[] = {
    {&EaseCalculator::EaseInSine, EaseType::InSine, 2, 0.5f, 0.29289322f},
    {&EaseCalculator::EaseOutSine, EaseType::OutSine, 3, 0.5f, 0.70710678f},
    {&EaseCalculator::EaseInOutSine, EaseType::InOutSine, 4, 0.25f, 0.14644661f},
    {&EaseCalculator::EaseInQuad, EaseType::InQuad, 5, 0.5f, 0.25f},
    {&EaseCalculator::EaseOutQuad, EaseType::OutQuad, 6, 0.5f, 0.75f},
    {&EaseCalculator::EaseInOutQuad, EaseType::InOutQuad, 7, 0.25f, 0.125f},
    {&EaseCalculator::EaseInCubic, EaseType::InCubic, 8, 0.5f, 0.125f},
    {&EaseCalculator::EaseOutCubic, EaseType::OutCubic, 9, 0.5f, 0.875f},
    {&EaseCalculator::EaseInOutCubic, EaseType::InOutCubic, 10, 0.25f, 0.0625f},
    {&EaseCalculator::EaseInQuart, EaseType::InQuart, 11, 0.5f, 0.0625f},
    {&EaseCalculator::EaseOutQuart, EaseType::OutQuart, 12, 0.5f, 0.9375f},
    {&EaseCalculator::EaseInOutQuart, EaseType::InOutQuart, 13, 0.25f, 0.03125f},
    {&EaseCalculator::EaseInQuint, EaseType::InQuint, 14, 0.5f, 0.03125f},
    {&EaseCalculator::EaseOutQuint, EaseType::OutQuint, 15, 0.5f, 0.96875f},
    {&EaseCalculator::EaseInOutQuint, EaseType::InOutQuint, 16, 0.25f, 0.015625f},
    {&EaseCalculator::EaseInExpo, EaseType::InExpo, 17, 0.5f, 0.03125f},
    {&EaseCalculator::EaseOutExpo, EaseType::OutExpo, 18, 0.5f, 0.96875f},
    {&EaseCalculator::EaseInOutExpo, EaseType::InOutExpo, 19, 0.25f, 0.015625f},
    {&EaseCalculator::EaseInCirc, EaseType::InCirc, 20, 0.5f, 0.13397460f},
    {&EaseCalculator::EaseOutCirc, EaseType::OutCirc, 21, 0.5f, 0.86602540f},
    {&EaseCalculator::EaseInOutCirc, EaseType::InOutCirc, 22, 0.25f, 0.06698730f},
    {&EaseCalculator::EaseInElastic, EaseType::InElastic, 23, 0.5f, -0.015625f},
    {&EaseCalculator::EaseOutElastic, EaseType::OutElastic, 24, 0.5f, 1.015625f},
    {&EaseCalculator::EaseInOutElastic, EaseType::InOutElastic, 25, 0.25f, 0.01196944f},
    {&EaseCalculator::EaseInBack, EaseType::InBack, 26, 0.5f, -0.0876975f},
    {&EaseCalculator::EaseOutBack, EaseType::OutBack, 27, 0.5f, 1.0876975f},
    {&EaseCalculator::EaseInOutBack, EaseType::InOutBack, 28, 0.25f, -0.09968184f},
    {&EaseCalculator::EaseInBounce, EaseType::InBounce, 29, 0.5f, 0.234375f},
    {&EaseCalculator::EaseOutBounce, EaseType::OutBounce, 30, 0.5f, 0.765625f},
    {&EaseCalculator::EaseInOutBounce, EaseType::InOutBounce, 31, 0.25f, 0.1171875f},
};

TEST(EaseCalculator, NamedMembersAndTypesGiveTheSameCurve) {
    for (const NamedCurve& c : kCurves) {
        // Adds the curve's number to any failure below, since the checks themselves do not name
        // the curve.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(static_cast<int>(c.type), c.number);
        EXPECT_NEAR(c.member(c.t), c.expected, 2e-6f);
        for (float t : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f, 1.3f}) {
            // Past 1 the Circ curves take a square root of a negative number: both sides give NaN.
            float named = c.member(t), byType = EaseCalculator::CalculatorProgress(t, c.type);
            // NaN is unequal even to itself, so == alone would fail where both sides give NaN.
            EXPECT_TRUE(named == byType || (std::isnan(named) && std::isnan(byType))) << "at " << t;
        }
        // The number is cast straight to the engine's enum, so renumbering either enum would pick
        // another curve and fail here.
        EXPECT_EQ(EaseCalculator::CalculatorProgress(c.t, c.type),
                  engine::EvaluateEase(static_cast<engine::Ease>(c.number), c.t))
            << "the same number names the same curve in the engine";
    }
}

TEST(EaseCalculator, LinearKindsKeepTheirNumbers) {
    // Covers the numbers that the table above leaves out, which runs from 2 to 31.
    EXPECT_EQ(static_cast<int>(EaseType::Unset), 0);
    EXPECT_EQ(static_cast<int>(EaseType::Linear), 1);
    EXPECT_EQ(static_cast<int>(EaseType::Flash), 32);
    EXPECT_EQ(static_cast<int>(EaseType::InFlash), 33);
    EXPECT_EQ(static_cast<int>(EaseType::OutFlash), 34);
    EXPECT_EQ(static_cast<int>(EaseType::InOutFlash), 35);
}

}  // namespace
