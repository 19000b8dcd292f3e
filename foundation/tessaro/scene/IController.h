#pragma once

namespace tessaro {

// What the navigation stack asks of every screen it holds: switch its input off and on again.
class IController {
public:
    virtual ~IController() = default;
    virtual void LockUserInterface() = 0;
    virtual void UnlockUserInterface() = 0;
};

}  // namespace tessaro
