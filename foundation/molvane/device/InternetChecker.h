#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"

namespace molvane {

// Polls the device's internet reachability once a second of real time and reports changes.
class InternetChecker : public SingletonMono<InternetChecker> {
public:
    static inline engine::Event<bool> OnStatusChanged;

    bool InternetStatus() const { return _internetStatus; }
    void SetInternetStatus(bool value);

    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    static engine::Routine Poll(InternetChecker* self);
    bool _internetStatus = false;
};

}  // namespace molvane
