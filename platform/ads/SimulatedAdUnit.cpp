/*
 * Runs one ad kind as a small state machine: Load() leads through loading to loaded, Show() uses
 * up the loaded ad and Close() ends the show. Load answers and show failures are scheduled on the
 * clock through Later(), while onOpened and onClosed are called directly.
 */
#include "platform/ads/SimulatedAdUnit.h"

#include <algorithm>

SimulatedAdUnit::SimulatedAdUnit(std::string label, SimulatedAdSettings settings, SimulatedAdClock& clock,
                                 std::shared_ptr<std::mt19937> random, bool autoClose)
    : label_(std::move(label)),
      settings_(std::move(settings)),
      clock_(clock),
      random_(std::move(random)),
      autoClose_(autoClose) {}

SimulatedAdUnit::~SimulatedAdUnit() = default;

// The actions hold a raw `this`; the weak pointer to life_ turns them into no-ops once the unit is
// destroyed.
void SimulatedAdUnit::Later(float delay, std::function<void()> action) {
    std::weak_ptr<int> alive = life_;
    clock_.After(delay, [alive, action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void SimulatedAdUnit::Load() {
    if (loading_ || loaded_ || showing_) return;
    loading_ = true;
    loadStarts_.push_back(clock_.Now());
    bool fill;
    if (!settings_.scriptedLoads.empty()) {
        fill = settings_.scriptedLoads.front();
        settings_.scriptedLoads.pop_front();
    } else {
        // The draw is never below 0, so a fill rate of 0 finds no ad; at 0.25 about a quarter of
        // the loads do.
        fill = std::uniform_real_distribution<float>(0.0f, 1.0f)(*random_) < settings_.fillRate;
    }
    Later(settings_.loadLatency, [this, fill] {
        loading_ = false;
        if (fill) {
            loaded_ = true;
            if (onLoaded) onLoaded();
        } else if (onLoadFailed) {
            onLoadFailed("No fill");
        }
    });
}

void SimulatedAdUnit::Show() {
    if (showing_) return;
    SimulatedAdSettings::Show outcome = SimulatedAdSettings::Show::Watched;
    if (!settings_.scriptedShows.empty()) {
        outcome = settings_.scriptedShows.front();
        settings_.scriptedShows.pop_front();
    }
    // A failed show spends the loaded ad as well as its scripted outcome, so another Load() is
    // needed before the next try.
    if (!loaded_ || outcome == SimulatedAdSettings::Show::FailedToShow) {
        loaded_ = false;
        Later(0, [this] {
            if (onShowFailed) onShowFailed("Show failed");
        });
        return;
    }
    loaded_ = false;
    showing_ = true;
    earned_ = false;
    showEnd_ = clock_.Now() + settings_.showLength;
    // Numbers the show, so a timer left from an ad that was closed early cannot end or reward the
    // next one.
    const int id = ++showId_;
    if (onOpened) onOpened();
    if (outcome == SimulatedAdSettings::Show::ClosedEarly) {
        Later(settings_.showLength / 2, [this, id] {
            if (showing_ && showId_ == id) Close();
        });
        return;
    }
    Later(settings_.showLength, [this, id] {
        if (!showing_ || showId_ != id) return;
        earned_ = true;
        if (onEarned) onEarned();
        if (autoClose_) Close();
    });
}

void SimulatedAdUnit::Close() {
    if (!showing_) return;
    // Cleared before the handler runs, so onClosed may load the next ad: Load() does nothing while
    // one is showing.
    showing_ = false;
    if (onClosed) onClosed();
}

float SimulatedAdUnit::Remaining() const {
    return showing_ ? static_cast<float>(std::max(0.0, showEnd_ - clock_.Now())) : 0.0f;
}
