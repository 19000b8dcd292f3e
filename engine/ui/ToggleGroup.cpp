/*
 * Keeps a list of toggles and switches them through Toggle::Set, which calls back here only when a
 * toggle goes on. Empty references are skipped, and dropped at the next UnregisterToggle.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Walks a copy, because a listener run by Set may register or unregister toggles and so change
    // toggles_.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* other = r.get();
        if (!other || other == t || !other->isOn()) continue;
        other->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

// Set returns early for toggles already off, so only those that were on notify. allowSwitchOff_ is
// not consulted.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) t->Set(false, sendCallback);
}

}  // namespace engine
