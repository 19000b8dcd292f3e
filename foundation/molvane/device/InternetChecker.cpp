/*
 * Runs an endless routine from Start that feeds the current reachability to SetInternetStatus,
 * which passes on changes alone.
 */
#include "foundation/molvane/device/InternetChecker.h"

#include "foundation/molvane/device/DeviceInfo.h"

namespace molvane {

void InternetChecker::SetInternetStatus(bool value) {
    // The status begins as false, so starting offline raises no event.
    if (value == _internetStatus) return;
    _internetStatus = value;
    OnStatusChanged.Invoke(value);
}

void InternetChecker::Start() {
    StartCoroutine(Poll(this));
}

engine::Routine InternetChecker::Poll(InternetChecker* self) {
    for (;;) {
        self->SetInternetStatus(DeviceInfo::HasInternet());
        co_await engine::WaitRealtime(1.0f);
    }
}

}  // namespace molvane
