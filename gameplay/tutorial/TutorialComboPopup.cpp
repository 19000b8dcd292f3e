#include "gameplay/tutorial/TutorialComboPopup.h"

#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialComboPopup::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    if (TutorialGuide* g = guide.get()) g->Show([] { return TutorialTargets::ComboBar(); }, TEXT_KEY);
}

void TutorialComboPopup::OnClickButton() {
    ScreenSound::Click();
    CloseSelf(true);
}

void TutorialComboPopup::OnClose() {
    BaseTutorialPopup::OnClose();
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::COMBO_BAR);
}
