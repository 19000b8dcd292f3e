/*
 * Schedules one delayed run of the callback list at each enabling, on game time or real time.
 */
#include "foundation/molvane/invoke/AutoInvokeWithDelay.h"

#include "foundation/molvane/invoke/MonoBehaviorExtension.h"

namespace molvane {

void AutoInvokeWithDelay::OnEnable() {
    auto raise = [this] {
        // Loops over a copy, so a callback may change OnInvoke without invalidating the iteration.
        auto callbacks = OnInvoke;
        for (auto& cb : callbacks)
            if (cb) cb();
    };
    if (_useRealtime)
        MonoBehaviorExtension::InvokeDelayRealtime(this, _delay, raise);
    else
        MonoBehaviorExtension::InvokeDelay(this, _delay, raise);
}

}  // namespace molvane
