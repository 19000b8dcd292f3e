/*
 * Adds to two independent running sums, the combo and the points.
 */
#include "gameplay/board/SimpleMatchScorer.h"

int SimpleMatchScorer::StartCombo(int comboValue) {
    _currentCombo += comboValue;
    return _currentCombo;
}

void SimpleMatchScorer::AddPoint(int point) {
    _points += point;
}
