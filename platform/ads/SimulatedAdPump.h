#pragma once

#include "engine/core/Component.h"
#include "platform/ads/SimulatedAdClock.h"

// Advances the simulated ad networks' clock once a frame by the frame's real time, so their events
// arrive on the main thread between frames' updates.
class SimulatedAdPump : public engine::Component {
public:
    void SetClock(SimulatedAdClock* clock) { clock_ = clock; }

protected:
    void Update() override;

private:
    SimulatedAdClock* clock_ = nullptr;
};
