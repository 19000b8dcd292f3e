#pragma once

#include "gameplay/board/IMatchScorer.h"

// A combo that rises with every match and never cools down, and a plain point sum.
class SimpleMatchScorer : public IMatchScorer {
public:
    int StartCombo(int comboValue) override;
    void AddPoint(int point) override;

    int CurrentCombo() const { return _currentCombo; }
    int Points() const { return _points; }
    void ResetCombo() { _currentCombo = 0; }
    void ResetPoint() { _points = 0; }

private:
    int _currentCombo = 0;
    int _points = 0;
};
