#include "gameplay/tutorial/TutorialChristmasEvent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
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
