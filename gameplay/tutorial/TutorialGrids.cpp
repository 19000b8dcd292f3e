/*
 * Teaches one shelf kind per opening. OnOpen subscribes to board matches, then Init has to be
 * called with the lesson's type: it starts the tutorial, picks the panel and aims the guide. A
 * match or a closing button leads to CloseSelf, and OnClose unsubscribes and records the type that
 * Init stored.
 */
#include "gameplay/tutorial/TutorialGrids.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

namespace {

// The hidden-object lesson has no shelf kind of its own, so it gets nothing here and Init aims at
// a fixed board index instead.
std::optional<EGridType> TaughtKind(TutorialType type) {
    switch (type) {
        case TutorialType::LIMITED_GRID:
            return EGridType::Limited;
        case TutorialType::EXTRA_TIME_GRID:
            return EGridType::Extra;
        case TutorialType::LOCKED_GRID:
            return EGridType::Locked;
        case TutorialType::ROLLING_DOOR_BOX:
            return EGridType::Roller;
        default:
            return std::nullopt;
    }
}

}  // namespace

void TutorialGrids::OnOpen() {
    BaseTutorialPopup::OnOpen();
    // Dropping the old token first keeps a view that opens again from listening twice.
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    _matchToken = GridUnitManager::OnGridUnitMatch.Add([this](GridUnitView* view) { OnGridUnitMatch(view); });
}

void TutorialGrids::Init(TutorialType type) {
    _currentStep = 0;
    _type = type;
    TutorialManager::I()->StartTutorial();
    const std::pair<engine::GameObject*, TutorialType> panels[] = {
        {_lockedGridTutorial.get(), TutorialType::LOCKED_GRID},
        {_limitedGridTutorial.get(), TutorialType::LIMITED_GRID},
        {_extraTimeGridTutorial.get(), TutorialType::EXTRA_TIME_GRID},
        {_hiddenObjectTutorial.get(), TutorialType::HIDDEN_OBJECT},
        {_rollingDoorBoxTutorial.get(), TutorialType::ROLLING_DOOR_BOX},
    };
    for (const auto& [panel, kind] : panels)
        if (panel) panel->SetActive(kind == type);
    if (TutorialGuide* g = guide.get()) {
        // The guide is given a lookup, not a rectangle, so it can follow the shelf as it moves.
        // The empty key leaves the guide's text as it is.
        if (const std::optional<EGridType> kind = TaughtKind(type))
            g->Show([shelf = *kind] { return TutorialTargets::FirstShelfOfKind(shelf); }, "");
        else
            g->Show([] { return TutorialTargets::ShelfAt(HIDDEN_OBJECT_UNIT); }, "");
    }
    if (type == TutorialType::EXTRA_TIME_GRID) ShowExtraTimeStep();
    // The routine gets a Ref, so after its wait it can tell whether the view still exists.
    if (type == TutorialType::ROLLING_DOOR_BOX) StartCoroutine(RollerDemo(engine::Ref<TutorialGrids>(this)));
}

engine::Routine TutorialGrids::RollerDemo(engine::Ref<TutorialGrids> self) {
    co_await engine::WaitRealtime(ROLLER_DEMO_DELAY);
    if (self) TurnRollers();
}

// Announces a finished drag although none took place; whatever listens to OnDoneDrag reacts as it
// would to the player's own move.
void TutorialGrids::TurnRollers() {
    DragManager::OnDoneDrag.Invoke();
}

void TutorialGrids::ShowExtraTimeStep() {
    const int32_t count = static_cast<int32_t>(_extraTimeGridSteps.size());
    for (int32_t i = 0; i < count; ++i)
        if (engine::GameObject* page = _extraTimeGridSteps[static_cast<size_t>(i)].get())
            page->SetActive(i == _currentStep);
    // Past the last page the lesson is read: the mask comes down and the board is free until the
    // first match ends the lesson.
    if (_currentStep >= count)
        if (TutorialGuide* g = guide.get()) g->Hide();
}

void TutorialGrids::OnGridUnitMatch(GridUnitView* /*view*/) {
    CloseSelf();
}

void TutorialGrids::OnClickClose() {
    ScreenSound::Click();
    CloseSelf();
}

void TutorialGrids::OnClickRollingDoor() {
    ScreenSound::Click();
    CloseSelf();
    // Static and free of view state, so it does not depend on what CloseSelf left behind.
    TurnRollers();
}

void TutorialGrids::OnClickExtraTimeNext() {
    ScreenSound::Click();
    ++_currentStep;
    ShowExtraTimeStep();
}

void TutorialGrids::OnDestroy() {
    // The handler captures a bare this, so the subscription must not outlive the view.
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    BaseTutorialPopup::OnDestroy();
}

void TutorialGrids::OnClose() {
    BaseTutorialPopup::OnClose();
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    // Back to the initial value, so a later OnOpen or OnDestroy does not hand in a used token.
    _matchToken = 0;
    if (TutorialGuide* g = guide.get()) g->Hide();
    TutorialManager::I()->EndTutorial(LOG_NAME, _type);
}
