#pragma once

#include "foundation/molvane/singleton/SingletonMono.h"

// The player-versus-player mode's manager on "Main": the mode has nothing to do yet.
class PvpModeManager : public molvane::SingletonMono<PvpModeManager> {
public:
    bool WantsUpdate() const override { return false; }
};
