/*
 * Teaches the combo bar: opening starts the tutorial, stops the combo cooldown and puts the
 * guide's hole over the bar; closing lets the cooldown run again and records the lesson as done.
 */
#include "gameplay/tutorial/TutorialComboPopup.h"

#include "gameplay/level/ComboManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialComboPopup::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    // The combo bar the lesson shows waits with it.
    if (ComboManager::IsSingletonAlive()) ComboManager::I()->SetCooldownPaused(true);
    if (TutorialGuide* g = guide.get()) g->Show([] { return TutorialTargets::ComboBar(); }, TEXT_KEY);
}

void TutorialComboPopup::OnClickButton() {
    ScreenSound::Click();
    CloseSelf(true);
}

void TutorialComboPopup::OnClose() {
    BaseTutorialPopup::OnClose();
    // Looked up again because the manager may have gone since the view opened.
    if (ComboManager::IsSingletonAlive()) ComboManager::I()->SetCooldownPaused(false);
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::COMBO_BAR);
}
