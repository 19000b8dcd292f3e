/*
 * Runs the first lesson for as long as its view is open. Opening subscribes to the board's match
 * and drop events and hands the guide two callbacks, one for the area and one for the drag to
 * show. A drop only raises a flag; the search for another move waits until the drag points are
 * next asked for, and the move found is kept between calls. A match closes the view, and closing
 * unsubscribes, hides the guide and ends the tutorial.
 */
#include "gameplay/tutorial/TutorialMatchThreePopup.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialMatchThreePopup::OnOpen() {
    BaseTutorialPopup::OnOpen();
    // Removed before it is added, so a second open without a close in between does not leave two
    // handlers.
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    _matchToken = GridUnitManager::OnGridUnitMatch.Add([this](GridUnitView* view) { OnGridUnitMatch(view); });
    TutorialManager::I()->StartTutorial();
    _move.reset();
    _lookAgain = true;
    DragManager::OnDoneDrag.Remove(_dropToken);
    _dropToken = DragManager::OnDoneDrag.Add([this] { _lookAgain = true; });
    // The guide's callback holds this reference and tests it, so a call made after the view is
    // gone yields no drag.
    engine::Ref<TutorialMatchThreePopup> self(this);
    if (TutorialGuide* g = guide.get())
        g->ShowDrag([] { return TutorialTargets::Board(); },
                    [self]() -> std::optional<std::array<engine::Vector2, 2>> {
                        return self ? self->DragPoints() : std::nullopt;
                    },
                    TEXT_KEY);
}

std::optional<std::array<engine::Vector2, 2>> TutorialMatchThreePopup::DragPoints() {
    GridUnitManager* grid = GridUnitManager::I();
    const BoardModel& board = grid->Board();
    // Looked for at the start and after each drop, or when the board no longer allows the shown one.
    const bool stale = _move && (!board.CanPick(_move->fromUnit, _move->fromSlot) ||
                                 !board.CanDrop(_move->toUnit, _move->toSlot));
    if (_lookAgain || stale) {
        _move = LessonMove::Find(board);
        _lookAgain = false;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!_move || !camera) return std::nullopt;
    const GridUnitView* source = grid->GetGridUnitView(_move->fromUnit);
    const GridUnitView* target = grid->GetGridUnitView(_move->toUnit);
    // The move comes from the board model, so its units and slots are checked against the views
    // before they index gridCells.
    if (!source || !target || _move->fromSlot >= static_cast<int>(source->gridCells.size()) ||
        _move->toSlot >= static_cast<int>(target->gridCells.size()))
        return std::nullopt;
    const GridCellView* from = source->gridCells[static_cast<size_t>(_move->fromSlot)];
    const GridCellView* to = target->gridCells[static_cast<size_t>(_move->toSlot)];
    if (!from || !from->CurrentCellItem() || !to) return std::nullopt;
    const engine::Vector3 at = camera->WorldToScreenPoint(from->transform()->position());
    const engine::Vector3 onto = camera->WorldToScreenPoint(to->transform()->position());
    // The hand travels level, under every shelf that its body would pass over.
    const TutorialGuide* g = guide.get();
    const engine::RectTransform* area = g ? g->_area.get() : nullptr;
    const float scale = area ? area->WorldRect().width / ViewBuilder::kReference.x : 1;
    // The hand's width goes from reference canvas units to screen pixels: with an area half as
    // wide as the reference, the scale is 0.5. The span below is widened by that width on both
    // sides.
    const float reach = TutorialGuide::kHandSize.x * scale;
    const float left = std::min(at.x, onto.x) - reach, right = std::max(at.x, onto.x) + reach;
    std::optional<float> under;
    for (const auto& ref : grid->CurrentGridUnitViews) {
        const GridUnitView* view = ref.get();
        if (!view || !view->Data() || view->Data()->gridType == EGridType::None) continue;
        const std::optional<engine::Rect> shelf = TutorialTargets::Shelf(view);
        // With the origin at the bottom, the lowest shelf edge wins: bottoms at 400 and 250 give
        // 250, and both ends of the drag sit at 238.
        if (shelf && shelf->xMax() > left && shelf->xMin() < right)
            under = std::min(under.value_or(shelf->yMin()), shelf->yMin());
    }
    if (!under) return std::nullopt;
    return std::array<engine::Vector2, 2>{engine::Vector2{at.x, *under - kFingerGap},
                                          engine::Vector2{onto.x, *under - kFingerGap}};
}

void TutorialMatchThreePopup::OnGridUnitMatch(GridUnitView* /*view*/) {
    // Any match will do, not just the one the hand shows.
    CloseSelf();
}

void TutorialMatchThreePopup::OnDestroy() {
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    DragManager::OnDoneDrag.Remove(_dropToken);
    BaseTutorialPopup::OnDestroy();
}

void TutorialMatchThreePopup::OnClose() {
    BaseTutorialPopup::OnClose();
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    DragManager::OnDoneDrag.Remove(_dropToken);
    // Cleared so that a later OnDestroy does not pass the old tokens again.
    _matchToken = _dropToken = 0;
    if (TutorialGuide* g = guide.get()) g->Hide();
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::MATCH_THREE);
}
