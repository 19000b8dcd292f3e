/*
 * Hands out the installed services or else one shared game object; an installed pointer must stay
 * valid until it is replaced.
 */
#include "gameplay/screens/ScreenServices.h"

#include "gameplay/screens/GameScreenServices.h"

namespace {
ScreenServices*& Installed() {
    static ScreenServices* services = nullptr;
    return services;
}
}  // namespace

ScreenServices& ScreenServices::Get() {
    static GameScreenServices game;
    ScreenServices* s = Installed();
    return s ? *s : game;
}

void ScreenServices::Install(ScreenServices* services) {
    Installed() = services;
}
