/*
 * Passes match scoring on to two managers; without a combo manager the match's own value is
 * returned as the combo.
 */
#include "gameplay/level/LevelMatchScorer.h"

#include "gameplay/level/ComboManager.h"
#include "gameplay/level/PointManager.h"

int LevelMatchScorer::StartCombo(int comboValue) {
    ComboManager* combo = ComboManager::I();
    return combo ? combo->StartCombo(comboValue) : comboValue;
}

void LevelMatchScorer::AddPoint(int point) {
    PointManager::I()->AddPoint(point);
}
