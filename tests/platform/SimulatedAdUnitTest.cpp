/*
 * Drives a single ad unit on a clock moved by hand, with no scene around it, to check how loads
 * are answered and when a show earns. The tests call Load or Show, advance the clock, and let
 * callbacks set on the unit record what came of it.
 */
#include <gtest/gtest.h>

#include "platform/ads/SimulatedAdUnit.h"

namespace {

// Loads `n` times (each after the last answered) and gives the answers: true for an ad.
std::vector<bool> LoadAnswers(float fillRate, uint32_t seed, int n, std::deque<bool> script = {}) {
    SimulatedAdClock clock;
    SimulatedAdSettings settings;
    settings.fillRate = fillRate;
    settings.loadLatency = 0.25f;
    settings.scriptedLoads = std::move(script);
    SimulatedAdUnit unit("test", settings, clock, std::make_shared<std::mt19937>(seed), true);
    std::vector<bool> answers;
    unit.onLoaded = [&] { answers.push_back(true); };
    unit.onLoadFailed = [&](const std::string&) { answers.push_back(false); };
    for (int i = 0; i < n; ++i) {
        // Drops the ad that the previous round may have loaded, so each Load starts from an empty
        // unit.
        unit.Discard();
        unit.Load();
        // 0.2 falls short of the 0.25 latency and the further 0.1 passes it, so round i sees i
        // answers here and one more by its end.
        clock.Advance(0.2f);
        EXPECT_EQ(answers.size(), static_cast<size_t>(i)) << "no answer before the latency";
        clock.Advance(0.1f);
    }
    return answers;
}

TEST(SimulatedAdUnit, LoadsFollowTheScriptFirstThenTheFillRateOfTheSeededGenerator) {
    EXPECT_EQ(LoadAnswers(0, 1, 5), std::vector<bool>(5, false));
    EXPECT_EQ(LoadAnswers(1, 1, 5), std::vector<bool>(5, true));
    // The script answers three loads; the fourth falls back to the fill rate of 1 and succeeds.
    EXPECT_EQ(LoadAnswers(1, 1, 4, {false, true, false}), (std::vector<bool>{false, true, false, true}));
    const auto half = LoadAnswers(0.5f, 42, 40);
    EXPECT_EQ(half, LoadAnswers(0.5f, 42, 40)) << "the same seed gives the same fills";
    const auto filled = std::count(half.begin(), half.end(), true);
    // About 20 of 40 loads should fill; the wide bounds avoid depending on the generator's exact
    // sequence.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

TEST(SimulatedAdUnit, AShowEarnsAtItsLengthAndAnEarlyCloseEarnsNothing) {
    SimulatedAdClock clock;
    SimulatedAdSettings settings;
    settings.loadLatency = 0;
    settings.showLength = 4;
    SimulatedAdUnit unit("test", settings, clock, std::make_shared<std::mt19937>(1), false);
    int earned = 0, closed = 0;
    unit.onEarned = [&] { ++earned; };
    unit.onClosed = [&] { ++closed; };
    unit.Load();
    clock.Advance(0);
    unit.Show();
    clock.Advance(2);
    EXPECT_FLOAT_EQ(unit.Remaining(), 2);
    unit.Close();
    // Goes well past the length of 4, to show that closing at 2 also called off the reward.
    clock.Advance(5);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 1);
    unit.Load();
    clock.Advance(0);
    unit.Show();
    clock.Advance(4);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(unit.Showing()) << "without auto-close the viewer closes it";
    unit.Close();
    EXPECT_EQ(closed, 2);
}

}  // namespace
