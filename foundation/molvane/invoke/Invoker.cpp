/*
 * Forwards delayed calls to MonoBehaviorExtension with the shared Invoker object as their host,
 * and stops them through that same object.
 */
#include "foundation/molvane/invoke/Invoker.h"

#include "foundation/molvane/invoke/MonoBehaviorExtension.h"

engine::RoutineHandle Invoker::InvokeDelay(float delay, std::function<void()> action) {
    return molvane::MonoBehaviorExtension::InvokeDelay(I(), delay, std::move(action));
}

engine::RoutineHandle Invoker::InvokeDelayRealtime(float delay, std::function<void()> action) {
    return molvane::MonoBehaviorExtension::InvokeDelayRealtime(I(), delay, std::move(action));
}

engine::RoutineHandle Invoker::InvokeDelayFrame(int frameCount, std::function<void()> action) {
    return molvane::MonoBehaviorExtension::InvokeDelayFrame(I(), frameCount, std::move(action));
}

void Invoker::StopInvoke(const engine::RoutineHandle& routine) {
    // I() would make the object if there were none, so the check comes first.
    if (IsSingletonAlive()) I()->StopCoroutine(routine);
}

void Invoker::StopAllInvoke() {
    // The host is shared, so this also ends calls that other code has pending on it.
    if (IsSingletonAlive()) I()->StopAllCoroutines();
}
