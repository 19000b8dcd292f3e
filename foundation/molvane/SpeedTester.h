#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace molvane {

// Named stopwatches for measuring code by hand. Nothing is reported: a developer reads a running
// stopwatch with Elapsed.
class SpeedTester {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // Starts a new stopwatch under the id, replacing one already running under it.
    static void StartTest(const std::string& testID);
    // Stops and removes the stopwatch running under the id; nothing when there is none.
    static void EndTest(const std::string& testID);

    static bool IsRunning(const std::string& testID);
    // Time since the stopwatch under the id started; zero when none runs.
    static std::chrono::nanoseconds Elapsed(const std::string& testID);

    // The clock the stopwatches read (tests); an empty clock restores the steady clock.
    static void SetClock(Clock clock);
};

}  // namespace molvane
