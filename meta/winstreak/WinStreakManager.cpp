#include "meta/winstreak/WinStreakManager.h"

#include "gameplay/ports/Port.h"

void WinStreakManager::AddWinStreakPoint(int32_t points) {
    _saveData.currentWinStreakPoint += points;
    MarkDataChanged();
}
