/*
 * Checks the punch and shake tweens in two ways: by the list of offsets they swing through, and by
 * the value they write while a manager steps them. Path checks cover the size, sign and direction
 * of each swing, while stepped checks cover timing, bounds and the return to the starting value.
 * Shakes draw from the engine's global random state, so the tests seed it before starting one.
 */
#include "engine/tween/VibrationTweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::ShakeRandomness;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vector3;
using engine::VibrationTweener;

std::vector<float> Ys(const std::vector<Vector3>& path) {
    std::vector<float> ys;
    for (const Vector3& p : path) ys.push_back(p.y);
    return ys;
}

// Four swings shrink by a quarter each: 1, 0.75, 0.5, 0.25. The second and fourth go backwards and
// are scaled by elasticity, so 0.5 turns -0.75 into -0.375. The path also has a zero at each end.
TEST(Punch, SwingsShrinkAndElasticityDecidesHowFarBack) {
    struct Case {
        float elasticity;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {1.0f, {0, 1, -0.75f, 0.5f, -0.25f, 0}},
        {0.5f, {0, 1, -0.375f, 0.5f, -0.125f, 0}},
        {0.0f, {0, 1, 0, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        // The getter and setter can be null because the tween is never run; only its path is read.
        auto t = VibrationTweener::Punch(nullptr, nullptr, {0, 1, 0}, 1.0f, 4, c.elasticity);
        EXPECT_EQ(Ys(t->Path()), c.ys) << "elasticity " << c.elasticity;
    }
}

// Shared by the punch and shake suites through the aliases below. The callbacks capture this
// fixture and read and write v, so a test may change v before it starts a tween.
class VibrationFixture : public ::testing::Test {
protected:
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    TweenManager tweens;
    Vector3 v{1, 1, 1};
    std::function<Vector3()> get = [this] { return v; };
    std::function<void(Vector3)> set = [this](Vector3 x) { v = x; };
};

using PunchTween = VibrationFixture;

TEST_F(PunchTween, ReachesThePunchAndComesBackExactly) {
    // Four swings and the way back: five legs of 0.2 s each.
    TweenHandle h = tweens.Punch(get, set, {0, 0.5f, 0}, 1.0f, 4, 1.0f);
    // Each step ends on a path point. The second swing is 0.5 * 0.75 = 0.375 below the start, and
    // the last step covers the three remaining legs in one update.
    Step(0.2f);
    EXPECT_NEAR(v.y, 1.5f, 1e-5f);
    EXPECT_EQ(v.x, 1.0f);
    Step(0.2f);
    EXPECT_NEAR(v.y, 1.0f - 0.375f, 1e-5f);
    Step(0.6f);
    EXPECT_EQ(v, (Vector3{1, 1, 1}));
    EXPECT_TRUE(h.IsComplete());
}

// The elastic ease overshoots at both ends, yet the value must not drop below its start of 1.
// Sixty steps of 0.01 s outlast the 0.5 s tween, so the final check sees it finished.
TEST_F(PunchTween, WithoutElasticityNeverGoesBehindTheStart) {
    tweens.Punch(get, set, {0.75f, 0.75f, 0.75f}, 0.5f, 10, 0.0f).SetEase(Ease::InOutElastic);
    float lowest = 1, highest = 1;
    for (int i = 0; i < 60; ++i) {
        Step(0.01f);
        lowest = std::min(lowest, v.x);
        highest = std::max(highest, v.x);
    }
    EXPECT_GE(lowest, 1.0f - 1e-6f);
    EXPECT_GT(highest, 1.5f);
    EXPECT_EQ(v, (Vector3{1, 1, 1}));
}

using ShakeTween = VibrationFixture;

// Runs a shake just long enough to have a path and returns a copy of it, since the tween and its
// manager end with this function.
std::vector<Vector3> ShakePath(uint32_t seed, float randomness, bool fadeOut, ShakeRandomness mode) {
    TweenManager tweens;
    Vector3 v{};
    engine::Random::InitState(seed);
    auto raw = VibrationTweener::Shake([&] { return v; }, [&](Vector3 x) { v = x; }, 0.7f, {20, 20, 20}, 10,
                                       randomness, fadeOut, mode);
    // Kept because ownership moves to the manager. The pointer is read after a single 0.01 s
    // update of a 0.7 s shake, while the tween is still running.
    VibrationTweener* shake = raw.get();
    tweens.Add(std::move(raw));
    tweens.Update(0.01f, 0.01f);  // the path is drawn when the shake starts
    return shake->Path();
}

TEST_F(ShakeTween, SameSeedSamePathAnotherSeedAnother) {
    auto a = ShakePath(7, 90, true, ShakeRandomness::Full);
    EXPECT_EQ(a, ShakePath(7, 90, true, ShakeRandomness::Full));
    EXPECT_NE(a, ShakePath(8, 90, true, ShakeRandomness::Full));
}

TEST_F(ShakeTween, SwingsAlternateWithinTheirStrengthAndFadeOut) {
    struct Case {
        const char* name;
        float randomness;
        bool fadeOut;
        ShakeRandomness mode;
        float maxTurnDegrees;
    };
    const Case cases[] = {
        {"full, fading", 90, true, ShakeRandomness::Full, 90},
        {"full, steady", 90, false, ShakeRandomness::Full, 90},
        {"harmonic", 90, true, ShakeRandomness::Harmonic, 22.5f},
        {"no randomness", 0, true, ShakeRandomness::Full, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed : {1u, 2u, 3u}) {
            auto path = ShakePath(seed, c.randomness, c.fadeOut, c.mode);
            // Ten swings plus the start and end points, both at zero offset.
            ASSERT_EQ(path.size(), 12u);
            EXPECT_EQ(path.front(), Vector3{});
            EXPECT_EQ(path.back(), Vector3{});
            for (size_t j = 1; j + 1 < path.size(); ++j) {
                // Fading goes down linearly: swing 1 has 20 * 10 / 10 = 20 and swing 10 has 20 * 1
                // / 10 = 2.
                float expected = c.fadeOut ? 20.0f * static_cast<float>(11 - j) / 10.0f : 20.0f;
                EXPECT_NEAR(path[j].Magnitude(), expected, 1e-3f) << "swing " << j;
                // The first swing follows the zero start point, which has no direction to compare
                // with.
                if (j > 1) {
                    // Each swing points about away from the one before.
                    float cosTurn = Vector3::Dot(path[j].Normalized(), -path[j - 1].Normalized());
                    // A larger cosine means a smaller turn, so the limit is a lower bound. At 90
                    // degrees it is about 0, and with no randomness it is 1, an exact reversal
                    // apart from the rounding slack.
                    EXPECT_GE(cosTurn, std::cos(c.maxTurnDegrees * engine::kDeg2Rad) - 1e-4f)
                        << "swing " << j;
                }
            }
        }
    }
}

// The value starts away from zero to show that swings are offsets from it, each axis bounded by
// its own strength. The loop lasts 1 s against a 0.7 s shake, so by the end the handle is
// inactive.
TEST_F(ShakeTween, KeepsAnAxisWithoutStrengthAndEndsWhereItStarted) {
    engine::Random::InitState(11);
    v = {3, 4, 5};
    TweenHandle h = tweens.Shake(get, set, 0.7f, {2, 1, 0}, 10, 90, true);
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        Step(0.01f);
        EXPECT_EQ(v.z, 5.0f);
        EXPECT_LE(std::fabs(v.x - 3), 2.0f + 1e-5f);
        EXPECT_LE(std::fabs(v.y - 4), 1.0f + 1e-5f);
        moved = moved || v.x != 3;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(v, (Vector3{3, 4, 5}));
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
