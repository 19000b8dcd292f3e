#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Task.h"

// The game's older delayed-call helpers: each returns a routine that is not started. The component
// argument plays no part in the wait.
class MonoBehaviorExtentsion {
public:
    static engine::Routine DelayMethod(const engine::Component* component, float waitTime,
                                       std::function<void()> action);
    template <class T1>
    static engine::Routine DelayMethod(const engine::Component* /*component*/, float waitTime,
                                       std::function<void(T1)> action, T1 t) {
        co_await engine::Wait(waitTime);
        if (action) action(t);
    }
    template <class T1, class T2>
    static engine::Routine DelayMethod(const engine::Component* /*component*/, float waitTime,
                                       std::function<void(T1, T2)> action, T1 t1, T2 t2) {
        co_await engine::Wait(waitTime);
        if (action) action(t1, t2);
    }
    template <class T1, class T2, class T3>
    static engine::Routine DelayMethod(const engine::Component* /*component*/, float waitTime,
                                       std::function<void(T1, T2, T3)> action, T1 t1, T2 t2, T3 t3) {
        co_await engine::Wait(waitTime);
        if (action) action(t1, t2, t3);
    }
    // The component's object's own active flag (its parents not considered).
    static bool IsActived(const engine::Component* component) {
        return component && component->gameObject() && component->gameObject()->activeSelf();
    }
};
