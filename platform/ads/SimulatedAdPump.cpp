/*
 * Passes unscaled frame time to the clock, so ads run on while game time is stopped.
 */
#include "platform/ads/SimulatedAdPump.h"

#include "engine/time/Time.h"

void SimulatedAdPump::Update() {
    if (clock_) clock_->Advance(engine::Time::unscaledDeltaTime());
}
