#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdClock.h"

// How a simulated ad of one kind behaves: the share of loads that find an ad, how long a load takes,
// how long an ad shows, and scripted outcomes that are used first, in order.
struct SimulatedAdSettings {
    enum class Show { Watched, ClosedEarly, FailedToShow };

    float fillRate = 1.0f;
    float loadLatency = 0.5f;
    float showLength = 5.0f;
    std::deque<bool> scriptedLoads;  // true: the load finds an ad; false: it fails
    std::deque<Show> scriptedShows;  // what the next shows do
};

// One simulated ad kind of a network: loads with latency and fill, and shows for its length. An ad
// that shows earns its reward when its length has passed; headless it closes then by itself,
// in a window the viewer closes it (also before the end, which earns nothing).
class SimulatedAdUnit {
public:
    SimulatedAdUnit(std::string label, SimulatedAdSettings settings, SimulatedAdClock& clock,
                    std::shared_ptr<std::mt19937> random, bool autoClose);
    ~SimulatedAdUnit();

    SimulatedAdSettings& Settings() { return settings_; }

    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onLoadFailed;
    std::function<void()> onOpened;
    std::function<void(const std::string&)> onShowFailed;
    std::function<void()> onEarned;
    std::function<void()> onClosed;

    void Load();
    bool Ready() const { return loaded_; }
    // Shows the loaded ad; the outcome arrives through the handlers.
    void Show();
    // The viewer's close button.
    void Close();

    bool Showing() const { return showing_; }
    bool Earned() const { return earned_; }
    float Remaining() const;
    const std::string& Label() const { return label_; }
    // When each load began, on the simulation's clock.
    const std::vector<double>& LoadStarts() const { return loadStarts_; }
    // Drops the loaded ad.
    void Discard() { loaded_ = false; }

private:
    void Later(float delay, std::function<void()> action);

    std::string label_;
    SimulatedAdSettings settings_;
    SimulatedAdClock& clock_;
    std::shared_ptr<std::mt19937> random_;
    bool autoClose_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool earned_ = false;
    double showEnd_ = 0;
    int showId_ = 0;
    std::vector<double> loadStarts_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
