#include "meta/events/DuckRaceEventManager.h"

#include "gameplay/ports/Port.h"

void DuckRaceEventManager::SetCurScore(int32_t score) {
    if (_saveData.curScore >= FINISH_SCORE) return;
    _saveData.curScore = score;
    MarkDataChanged();
}

void DuckRaceEventManager::ResetScore() {
    if (_saveData.curScore >= FINISH_SCORE) return;
    SetCurScore(0);
}

void DuckRaceEventManager::StartRace() {
    _saveData.state = EDuckRaceState::Running;
    _saveData.curScore = 0;
    MarkDataChanged();
}
