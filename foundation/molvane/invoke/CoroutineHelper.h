#pragma once

#include <functional>

#include "engine/routine/Task.h"

namespace molvane {

// Routines that wait and then call an action once. They are returned without being started.
class CoroutineHelper {
public:
    // Waits `delay` seconds of game time (standing still at time scale 0).
    static engine::Routine CRDelayAction(float delay, std::function<void()> action);
    // Waits `delay` seconds of real time.
    static engine::Routine CRDelayActionRealtime(float delay, std::function<void()> action);
    // Waits `frameCount` frames; 0 or less calls the action as soon as the routine starts.
    static engine::Routine CRDelayFrameAction(int frameCount, std::function<void()> action);
    // Waits until `predicate` returns true, checked once per frame.
    static engine::Routine CRDelayUntilAction(std::function<bool()> predicate, std::function<void()> action);
};

}  // namespace molvane
