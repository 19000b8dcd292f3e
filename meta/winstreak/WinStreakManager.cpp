#include "meta/winstreak/WinStreakManager.h"

#include "gameplay/ports/Port.h"

void WinStreakManager::Awake() {
    SingletonMono::Awake();
    if (I() == this) WirePort<IWinStreakManager>(this);
}

void WinStreakManager::OnDestroy() {
    UnwirePort<IWinStreakManager>(this);
    SingletonMono::OnDestroy();
}

void WinStreakManager::AddWinStreakPoint(int32_t points) {
    _saveData.currentWinStreakPoint += points;
    MarkDataChanged();
}
