/*
 * Holds delayed actions and runs them in order of due time as the clock advances; equal times run
 * in the order they were added.
 */
#include "platform/ads/SimulatedAdClock.h"

#include <algorithm>

void SimulatedAdClock::After(float delay, std::function<void()> action) {
    pending_.push_back({now_ + std::max(0.0f, delay), nextOrder_++, std::move(action)});
}

void SimulatedAdClock::Advance(float seconds) {
    const double end = now_ + std::max(0.0f, seconds);
    for (;;) {
        auto next =
            std::min_element(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == pending_.end() || next->due > end) break;
        // Time stops at each action's due time: in Advance(5) from 0, an action due at 2 that
        // calls After(1) gets it run at 3.
        now_ = std::max(now_, next->due);
        auto action = std::move(next->action);
        // Removed before it runs, because the action may call After, and growing the vector would
        // invalidate `next`.
        pending_.erase(next);
        if (action) action();
    }
    now_ = end;
}
