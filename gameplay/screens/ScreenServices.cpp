#include "gameplay/screens/ScreenServices.h"

namespace {
ScreenServices*& Installed() {
    static ScreenServices* services = nullptr;
    return services;
}
}  // namespace

ScreenServices& ScreenServices::Get() {
    static ScreenServices none;
    ScreenServices* s = Installed();
    return s ? *s : none;
}

void ScreenServices::Install(ScreenServices* services) {
    Installed() = services;
}
