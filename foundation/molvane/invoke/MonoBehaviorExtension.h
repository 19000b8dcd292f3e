#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"

namespace molvane {

// Delayed calls started on a host component, which owns them: they end without calling the action
// when the host stops them or its object is deactivated or destroyed.
class MonoBehaviorExtension {
public:
    static engine::RoutineHandle InvokeDelay(engine::Component* host, float delay,
                                             std::function<void()> action);
    static engine::RoutineHandle InvokeDelayRealtime(engine::Component* host, float delay,
                                                     std::function<void()> action);
    static engine::RoutineHandle InvokeDelayFrame(engine::Component* host, int frameCount,
                                                  std::function<void()> action);
    static engine::RoutineHandle InvokeDelayUntil(engine::Component* host, std::function<bool()> predicate,
                                                  std::function<void()> action);
};

}  // namespace molvane
