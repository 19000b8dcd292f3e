#include "gameplay/tutorial/TutorialMatchThreePopup.h"

#include "gameplay/board/GridUnitManager.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialMatchThreePopup::OnOpen() {
    BaseTutorialPopup::OnOpen();
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    _matchToken = GridUnitManager::OnGridUnitMatch.Add([this](GridUnitView* view) { OnGridUnitMatch(view); });
    TutorialManager::I()->StartTutorial();
    if (TutorialGuide* g = guide.get()) g->Show([] { return TutorialTargets::Board(); }, TEXT_KEY);
}

void TutorialMatchThreePopup::OnGridUnitMatch(GridUnitView* /*view*/) {
    CloseSelf();
}

void TutorialMatchThreePopup::OnDestroy() {
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    BaseTutorialPopup::OnDestroy();
}

void TutorialMatchThreePopup::OnClose() {
    BaseTutorialPopup::OnClose();
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    _matchToken = 0;
    if (TutorialGuide* g = guide.get()) g->Hide();
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::MATCH_THREE);
}
