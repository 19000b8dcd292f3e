/*
 * Joins two steps: CoroutineHelper builds a routine that has not started, and the host starts it
 * and returns the handle by which it can be stopped.
 */
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"

#include "foundation/molvane/invoke/CoroutineHelper.h"

namespace molvane {

engine::RoutineHandle MonoBehaviorExtension::InvokeDelay(engine::Component* host, float delay,
                                                         std::function<void()> action) {
    // Without a host nothing is scheduled: the action is dropped uncalled and the handle is empty.
    if (!host) return {};
    // Whatever the action captures by pointer or reference must stay alive until the call is made
    // or stopped.
    return host->StartCoroutine(CoroutineHelper::CRDelayAction(delay, std::move(action)));
}

engine::RoutineHandle MonoBehaviorExtension::InvokeDelayRealtime(engine::Component* host, float delay,
                                                                 std::function<void()> action) {
    if (!host) return {};
    return host->StartCoroutine(CoroutineHelper::CRDelayActionRealtime(delay, std::move(action)));
}

engine::RoutineHandle MonoBehaviorExtension::InvokeDelayFrame(engine::Component* host, int frameCount,
                                                              std::function<void()> action) {
    if (!host) return {};
    return host->StartCoroutine(CoroutineHelper::CRDelayFrameAction(frameCount, std::move(action)));
}

engine::RoutineHandle MonoBehaviorExtension::InvokeDelayUntil(engine::Component* host,
                                                              std::function<bool()> predicate,
                                                              std::function<void()> action) {
    if (!host) return {};
    // There is no time limit: a predicate that stays false keeps the routine, with all it
    // captured, until the host ends it.
    return host->StartCoroutine(CoroutineHelper::CRDelayUntilAction(std::move(predicate), std::move(action)));
}

}  // namespace molvane
