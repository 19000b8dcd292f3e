#include "gameplay/tutorial/TutorialChristmasEvent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {

// Opens a view when its template is there (the home screen and the event's popup come with their
// features).
void OpenIfBuilt(const char* identifier) {
    molvane::UIManager* manager = molvane::UIManager::I();
    if (manager && engine::Resources::HasPrefab(manager->UIRootPath() + "/" + identifier))
        manager->Open(identifier);
}

}  // namespace

void TutorialChristmasEvent::OnOpen() {
    BaseTutorialPopup::OnOpen();
    TutorialManager::I()->StartTutorial();
    _screen.Clear(this);
    if (engine::CanvasGroup* group = _group.get()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    StartCoroutine(ShowWhenClear(engine::Ref<TutorialChristmasEvent>(this)));
}

engine::Routine TutorialChristmasEvent::ShowWhenClear(engine::Ref<TutorialChristmasEvent> self) {
    // The popup that opens the lesson from its own opening is on the screen's list a frame later.
    co_await engine::NextFrame();
    // A popup that was still opening under the lesson steps aside as soon as it is there.
    while (self && !self->_screen.ClearFor(self.get())) co_await engine::NextFrame();
    if (!self) co_return;
    if (engine::CanvasGroup* group = self->_group.get()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
}

void TutorialChristmasEvent::Init(bool isFromNextStagePopup) {
    _currentStep = isFromNextStagePopup ? 0 : 1;
    StartCurrentStepTutorial();
}

void TutorialChristmasEvent::StartCurrentStepTutorial() {
    for (size_t i = 0; i < _tutorials.size(); ++i)
        if (engine::GameObject* page = _tutorials[i].get())
            page->SetActive(static_cast<int32_t>(i) == _currentStep);
}

void TutorialChristmasEvent::OnClickNextStep() {
    ScreenSound::Click();
    ++_currentStep;
    if (_currentStep < static_cast<int32_t>(_tutorials.size())) {
        StartCurrentStepTutorial();
        return;
    }
    TutorialManager::I()->EndTutorial(LOG_NAME, TutorialType::CHRISTMAS_EVENT);
    CloseSelf(true);
}

void TutorialChristmasEvent::OnClickHome() {
    ScreenSound::Click();
    if (molvane::UIManager* manager = molvane::UIManager::I()) {
        manager->Close(std::string(Define::UIName::NEXT_STAGE_POPUP));
        manager->CloseAllInLayer(molvane::EUILayer::Menu);
    }
    OpenIfBuilt(Define::UIName::HOME_MENU);
    if (GameManager* game = GameManager::I()) game->CurGameState.SetValue(EGameState::Idle);
    CloseSelf();
}

void TutorialChristmasEvent::OnClickChristmas() {
    ScreenSound::Click();
    // The tutorial only shows while the event is unlocked and running.
    OpenIfBuilt(Define::UIName::CHRISTMAS_EVENT_POPUP);
    ++_currentStep;
    StartCurrentStepTutorial();
}
