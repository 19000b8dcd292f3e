#include "foundation/tessaro/backkey/BackKeyManager.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace tessaro {

void BackKeyManager::AddListener(IKeyBack* key) {
    if (key) keys.push_back(key);
}

void BackKeyManager::RemoveListener(IKeyBack* key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it != keys.end()) keys.erase(it);
}

void BackKeyManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !keys.empty()) DispatchKeyBack();
}

bool BackKeyManager::DispatchKeyBack() {
    // A listener may add or remove listeners while it handles the key; this press goes over the list
    // as it was when the key went down.
    std::vector<IKeyBack*> snapshot = keys;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if ((*it)->OnKeyBack()) return true;
    return false;
}

}  // namespace tessaro
