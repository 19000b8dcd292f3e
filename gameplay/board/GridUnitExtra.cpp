/*
 * Shows a shelf whose first match with extra time pays that time out once through
 * GridKindHooks::AddTime and then drops the marker, with _isHaveBonus guarding against a second
 * payout.
 */
#include "gameplay/board/GridUnitExtra.h"

#include "engine/core/GameObject.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/board/GridKindHooks.h"

void GridUnitExtra::SetDataView(int index, GridUnitData* data) {
    GridUnitView::SetDataView(index, data);
    _isHaveBonus = true;
    if (extraTimeBar) extraTimeBar->SetActive(true);
}

void GridUnitExtra::HandleMatch(const MatchRecord& match) {
    HandleMatchThree();
    // A match with no extra time leaves the bonus standing for a later one.
    if (!_isHaveBonus || match.extraTime <= 0) return;
    if (GridKindHooks::AddTime) GridKindHooks::AddTime(match.extraTime);
    TurnToNormalGrid();
}

void GridUnitExtra::TurnToNormalGrid() {
    _isHaveBonus = false;
    if (extraTimeBar) extraTimeBar->SetActive(false);
}
