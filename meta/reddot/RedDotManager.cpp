#include "meta/reddot/RedDotManager.h"

bool RedDotManager::GetRedDotStatus(ERedDotType type) {
    const auto it = _redDotStatusDic.find(type);
    return it != _redDotStatusDic.end() && it->second;
}

void RedDotManager::SetRedDotStatus(ERedDotType type, bool status) {
    bool& stored = _redDotStatusDic.try_emplace(type, false).first->second;
    if (stored == status) return;
    stored = status;
    OnRedDotStatusChanged.Invoke(type, status);
}
