/*
 * Combines several badge flags into one shown state. Enabling subscribes to the registry and
 * checks at once; later changes of a listed type recompute the whole state.
 */
#include "meta/reddot/RedDotListener.h"

#include <algorithm>

#include "meta/reddot/RedDotManager.h"

void RedDotListener::CheckRedDotStatus() {
    const bool shown = std::any_of(_redDotTypes.begin(), _redDotTypes.end(),
                                   [](ERedDotType type) { return RedDotManager::GetRedDotStatus(type); });
    if (OnCheckedRedDotStats) OnCheckedRedDotStats(shown);
}

void RedDotListener::OnEnable() {
    _token = RedDotManager::OnRedDotStatusChanged.Add([this](ERedDotType type, bool) {
        if (std::find(_redDotTypes.begin(), _redDotTypes.end(), type) != _redDotTypes.end())
            CheckRedDotStatus();
    });
    // Catches up with changes raised while the listener was disabled.
    CheckRedDotStatus();
}

void RedDotListener::OnDisable() {
    RedDotManager::OnRedDotStatusChanged.Remove(_token);
    _token = engine::Event<ERedDotType, bool>::kNoToken;
}
