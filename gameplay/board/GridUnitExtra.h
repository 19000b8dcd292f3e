#pragma once

#include "gameplay/board/GridUnitView.h"

// An extra-time shelf: a stopwatch marker; its first match adds GRID_EXTRA_TIME seconds to the
// countdown, and the shelf then is a plain one.
class GridUnitExtra : public GridUnitView {
public:
    // Set by the template.
    engine::GameObject* extraTimeBar = nullptr;

    void SetDataView(int index, GridUnitData* data) override;
    void HandleMatch(const MatchRecord& match) override;
    void TurnToNormalGrid();
    bool IsHaveBonus() const { return _isHaveBonus; }

private:
    bool _isHaveBonus = false;
};
