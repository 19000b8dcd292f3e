/*
 * Chains a booster lesson through a coroutine and an event. OnOpen hides the guide, starts the
 * tutorial and waits for the gift step; ShowStep then shows the guide and listens for booster use.
 * A matching use closes the view, and OnClose stops listening and ends the tutorial.
 */
#include "gameplay/tutorial/TutorialBoosterPopup.h"

#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTargets.h"

void TutorialBoosterPopup::OnOpen() {
    BaseTutorialPopup::OnOpen();
    if (TutorialGuide* g = guide.get()) g->Hide();
    TutorialManager::I()->StartTutorial();
    StartCoroutine(ShowAfterGift(engine::Ref<TutorialBoosterPopup>(this), _lesson.booster));
}

// Static, with its own reference and booster value, so that a view destroyed during the wait is
// checked for before it is touched.
engine::Routine TutorialBoosterPopup::ShowAfterGift(engine::Ref<TutorialBoosterPopup> self,
                                                    BoosterType booster) {
    co_await TutorialManager::TutorialRewardBooster(booster);
    if (self) self->ShowStep();
}

void TutorialBoosterPopup::ShowStep() {
    const BoosterType booster = _lesson.booster;
    if (TutorialGuide* g = guide.get())
        g->Show([booster] { return TutorialTargets::BoosterButton(booster); }, _lesson.textKey);
    // Dropping the earlier token first keeps a single listener if the step is shown again.
    BoosterManager::OnUseBooster.Remove(_useToken);
    _useToken = BoosterManager::OnUseBooster.Add([this](BoosterType type) { OnUseBooster(type); });
}

void TutorialBoosterPopup::OnUseBooster(BoosterType type) {
    if (type == _lesson.booster) CloseSelf();
}

void TutorialBoosterPopup::OnDestroy() {
    // The listener captures this view, so it must not outlive it.
    BoosterManager::OnUseBooster.Remove(_useToken);
    BaseTutorialPopup::OnDestroy();
}

void TutorialBoosterPopup::OnClose() {
    BaseTutorialPopup::OnClose();
    BoosterManager::OnUseBooster.Remove(_useToken);
    _useToken = 0;
    if (TutorialGuide* g = guide.get()) g->Hide();
    TutorialManager::I()->EndTutorial(_lesson.logName, _lesson.tutorial);
}
