#pragma once

#include "gameplay/board/IMatchScorer.h"

// The scoring of a level being played: the combo manager's combo and the point manager's points.
class LevelMatchScorer : public IMatchScorer {
public:
    int StartCombo(int comboValue) override;
    void AddPoint(int point) override;
};
