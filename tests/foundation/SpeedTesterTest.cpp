/*
 * Checks stopwatches kept under text ids behind static calls, using a clock that moves only when a
 * test moves it. The fixture installs a clock that returns now_, so elapsed times compare exactly
 * and nothing sleeps. The stopwatches outlive a fixture object, so teardown ends both ids used
 * here before it takes the clock away.
 */
#include "foundation/molvane/SpeedTester.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using molvane::SpeedTester;
using namespace std::chrono_literals;

class SpeedTesterTest : public testing::Test {
protected:
    void SetUp() override {
        SpeedTester::SetClock([this] { return now_; });
    }
    void TearDown() override {
        SpeedTester::EndTest("load");
        SpeedTester::EndTest("other");
        // The clock lambda captures this, so it must be gone before the fixture object is
        // destroyed.
        SpeedTester::SetClock(nullptr);
    }
    SpeedTester::TimePoint now_{};
};

TEST_F(SpeedTesterTest, StopwatchRunsFromStartUntilEnd) {
    SpeedTester::StartTest("load");
    now_ += 250ms;
    EXPECT_TRUE(SpeedTester::IsRunning("load"));
    EXPECT_EQ(SpeedTester::Elapsed("load"), 250ms);
    SpeedTester::EndTest("load");
    EXPECT_FALSE(SpeedTester::IsRunning("load"));
    EXPECT_EQ(SpeedTester::Elapsed("load"), 0ns);
}

TEST_F(SpeedTesterTest, StartingAgainReplacesTheRunningStopwatch) {
    SpeedTester::StartTest("load");
    now_ += 1s;
    SpeedTester::StartTest("load");
    now_ += 100ms;
    EXPECT_EQ(SpeedTester::Elapsed("load"), 100ms);
}

TEST_F(SpeedTesterTest, EndingAnUnknownIdChangesNothing) {
    SpeedTester::StartTest("other");
    SpeedTester::EndTest("load");
    now_ += 5ms;
    EXPECT_TRUE(SpeedTester::IsRunning("other"));
    EXPECT_EQ(SpeedTester::Elapsed("other"), 5ms);
    EXPECT_FALSE(SpeedTester::IsRunning("load"));
}

}  // namespace
