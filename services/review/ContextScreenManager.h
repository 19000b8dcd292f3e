#pragma once

#include <cstdint>

#include "foundation/molvane/singleton/SingletonMono.h"

namespace Velmora::Libs {

// The tracking-consent prompt. This platform has none to ask for, so it only logs what it is told.
class ContextScreenManager : public molvane::SingletonMono<ContextScreenManager> {
public:
    int32_t attStatus = 0;
    bool IsATTRequest = false;

    bool WantsUpdate() const override { return false; }

    void Init();
    void AuthorizationTrackingReceived(int32_t status);
    bool IsRequestATT() const { return IsATTRequest; }
};

}  // namespace Velmora::Libs
