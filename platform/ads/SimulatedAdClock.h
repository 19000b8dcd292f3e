#pragma once

#include <functional>
#include <vector>

// The time of the simulated ad networks: actions run once their delay of real time has passed,
// when the main thread advances the clock (once a frame), so every network event arrives there.
class SimulatedAdClock {
public:
    void After(float delay, std::function<void()> action);
    // Advances by `seconds` and runs what came due, earliest first (also what those schedule for
    // the same span).
    void Advance(float seconds);
    double Now() const { return now_; }
    bool Idle() const { return pending_.empty(); }

private:
    struct Pending {
        double due;
        long order;
        std::function<void()> action;
    };
    std::vector<Pending> pending_;
    double now_ = 0;
    long nextOrder_ = 0;
};
