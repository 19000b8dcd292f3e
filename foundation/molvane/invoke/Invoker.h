#pragma once

#include <functional>

#include "engine/routine/RoutineHandle.h"
#include "foundation/molvane/singleton/LazySingletonMono.h"

// A persistent host for delayed calls of code that has no scene object of its own. Its object,
// "[Invoker]", is made on first use and survives scene loads.
class Invoker : public molvane::LazyPersistentSingletonMono<Invoker> {
public:
    static engine::RoutineHandle InvokeDelay(float delay, std::function<void()> action);
    static engine::RoutineHandle InvokeDelayRealtime(float delay, std::function<void()> action);
    static engine::RoutineHandle InvokeDelayFrame(int frameCount, std::function<void()> action);
    // Stop a pending call, or all; nothing happens (and nothing is created) before first use.
    static void StopInvoke(const engine::RoutineHandle& routine);
    static void StopAllInvoke();
};
