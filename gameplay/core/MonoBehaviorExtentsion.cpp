/*
 * Calls an action after a wait; taken by value, it lives in the coroutine through the wait.
 */
#include "gameplay/core/MonoBehaviorExtentsion.h"

engine::Routine MonoBehaviorExtentsion::DelayMethod(const engine::Component* /*component*/, float waitTime,
                                                    std::function<void()> action) {
    co_await engine::Wait(waitTime);
    if (action) action();
}
