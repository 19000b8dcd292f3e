#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "meta/reddot/ERedDotType.h"

// A badge on a button: shown while any of its types is flagged. While enabled it follows the
// registry's changes of its types; it checks again each time it is enabled.
class RedDotListener : public engine::Component {
public:
    std::vector<ERedDotType> _redDotTypes;
    // Gets the badge's combined state (the layout wires it to the badge picture).
    std::function<void(bool)> OnCheckedRedDotStats;

    void CheckRedDotStatus();

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<ERedDotType, bool>::Token _token = engine::Event<ERedDotType, bool>::kNoToken;
};
