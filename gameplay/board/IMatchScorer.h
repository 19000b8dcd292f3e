#pragma once

// What the match rule asks of the level's combo and points: the combo rises by a value and the
// level's points rise by the combo reached. The combo and point managers of a level implement it;
// SimpleMatchScorer stands in where no level runs.
class IMatchScorer {
public:
    virtual ~IMatchScorer() = default;
    // Raises the combo by `comboValue` and returns the combo standing afterwards.
    virtual int StartCombo(int comboValue) = 0;
    virtual void AddPoint(int point) = 0;
};
