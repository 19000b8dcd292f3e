/*
 * Keeps a start time for each test id in one process-wide state and measures elapsed time on
 * demand. Starting and reading go through the same replaceable clock.
 */
#include "foundation/molvane/SpeedTester.h"

#include <map>

namespace molvane {

namespace {

struct State {
    std::map<std::string, SpeedTester::TimePoint, std::less<>> running;
    SpeedTester::Clock clock;
};

// Built on first use, so a call made during static initialisation still finds a constructed state.
State& GetState() {
    static State state;
    return state;
}

SpeedTester::TimePoint Now() {
    const State& state = GetState();
    return state.clock ? state.clock() : std::chrono::steady_clock::now();
}

}  // namespace

void SpeedTester::StartTest(const std::string& testID) {
    GetState().running[testID] = Now();
}

void SpeedTester::EndTest(const std::string& testID) {
    GetState().running.erase(testID);
}

bool SpeedTester::IsRunning(const std::string& testID) {
    return GetState().running.contains(testID);
}

std::chrono::nanoseconds SpeedTester::Elapsed(const std::string& testID) {
    const State& state = GetState();
    auto it = state.running.find(testID);
    // The lookup uses find rather than operator[], which would insert an entry and make the id
    // look running.
    if (it == state.running.end()) return std::chrono::nanoseconds::zero();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Now() - it->second);
}

void SpeedTester::SetClock(Clock clock) {
    GetState().clock = std::move(clock);
}

}  // namespace molvane
