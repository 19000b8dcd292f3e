#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/RoutineHandle.h"

namespace molvane {

// Raises its authored callbacks a fixed time after each enabling; deactivating the object cancels the
// pending call.
class AutoInvokeWithDelay : public engine::Component {
public:
    std::vector<std::function<void()>> OnInvoke;
    float _delay = 0;
    bool _useRealtime = false;

    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace molvane
