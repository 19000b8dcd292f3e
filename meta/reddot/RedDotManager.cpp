/*
 * Stores badge flags by type and announces real changes, with the new value stored before
 * listeners run.
 */
#include "meta/reddot/RedDotManager.h"

bool RedDotManager::GetRedDotStatus(ERedDotType type) {
    auto it = _redDotStatusDic.find(type);
    return it != _redDotStatusDic.end() && it->second;
}

void RedDotManager::SetRedDotStatus(ERedDotType type, bool status) {
    // A first push of false therefore raises nothing.
    auto [it, added] = _redDotStatusDic.try_emplace(type, false);
    (void)added;
    if (it->second == status) return;
    it->second = status;
    OnRedDotStatusChanged.Invoke(type, status);
}
