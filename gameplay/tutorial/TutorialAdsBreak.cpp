/*
 * Runs a paged lesson whose state is the single index _currentTutorialStep. Opening starts the
 * tutorial, aims the guide and shows the current page; each next click advances the index and
 * refreshes pages and buttons together. The close button closes the view, and OnClose reports the
 * end.
 */
#include "gameplay/tutorial/TutorialAdsBreak.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gameplay/board/EGridType.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialAdsBreak::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    if (TutorialGuide* g = guide.get())
        g->Show([] { return TutorialTargets::FirstShelfOfKind(EGridType::Ads); }, "");
    StartTutorialStep();
}

void TutorialAdsBreak::StartTutorialStep() {
    const int32_t count = static_cast<int32_t>(tutorials.size());
    for (int32_t i = 0; i < count; ++i)
        if (engine::GameObject* page = tutorials[static_cast<size_t>(i)].get())
            page->SetActive(i == _currentTutorialStep);
    // The next-page button shows while a later page remains, the close button from the last page on.
    const bool last = _currentTutorialStep >= count - 1;
    // With three pages, steps 0 and 1 show the next button and step 2 the close button. With no
    // pages the close button shows at once, so the view can still be left.
    if (engine::Button* next = button.get()) next->gameObject()->SetActive(!last);
    if (engine::Button* close = btnTutorial.get()) close->gameObject()->SetActive(last);
}

void TutorialAdsBreak::OnClickNext() {
    // Stops the index at the page count: of three pages it can reach 3, where every page is
    // hidden, but not 4.
    if (_currentTutorialStep >= static_cast<int32_t>(tutorials.size())) return;
    ScreenSound::Click();
    ++_currentTutorialStep;
    StartTutorialStep();
}

void TutorialAdsBreak::OnClickClose() {
    ScreenSound::Click();
    CloseSelf(true);
}

void TutorialAdsBreak::OnClose() {
    BaseTutorialPopup::OnClose();
    // Ended here and not in OnClickClose, so a close that comes by another way ends the tutorial
    // too.
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::ADS_BREAK_GRID);
}
