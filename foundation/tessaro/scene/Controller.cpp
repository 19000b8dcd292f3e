/*
 * Carries out the steps SceneManager orders on a screen: each logs, switches the object on or off
 * where the step calls for it, then runs the matching hook. Awake enters the controller in the
 * manager's name table, which is how a load finds its result. The lock flag gates both pointer
 * input and the back key.
 */
#include "foundation/tessaro/scene/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/tessaro/scene/SceneManager.h"

namespace tessaro {

void Controller::Awake() {
    // Registration comes before OnAwake, so the manager already knows the name when the hook runs.
    if (SceneManager* manager = SceneManager::Instance()) manager->OnLoaded(this);
    OnAwake();
}

void Controller::Active() {
    engine::Log::Info("[Scene] Active Scene: " + SceneName());
    gameObject()->SetActive(true);
    OnActive();
}

void Controller::Show() {
    engine::Log::Info("[Scene] Show Scene: " + SceneName());
    OnShown();
}

void Controller::TopView() {
    engine::Log::Info("[Scene] TopView Scene: " + SceneName());
    gameObject()->SetActive(true);
    OnTopView();
}

void Controller::PopupTopView() {
    engine::Log::Info("[Scene] Popup TopView Scene: " + SceneName());
    OnPopupTopView();
}

void Controller::Hide() {
    engine::Log::Info("[Scene] Hide Scene: " + SceneName());
    gameObject()->SetActive(false);
    OnHidden();
}

void Controller::Close() {
    engine::Log::Info("[Scene] Close Scene: " + SceneName());
    gameObject()->SetActive(false);
    OnClose();
}

bool Controller::KeyBack() {
    if (lockValueTemp) return true;
    return OnKeyBack();
}

void Controller::SetOrder(int dep) {
    if (canvasShield) canvasShield->SetSortingOrder(dep);
    // With dep 21 the shield draws at 21, canvas[0] at 22 and canvas[1] at 23; an empty slot still
    // uses up its number.
    for (size_t i = 0; i < canvas.size(); ++i)
        if (canvas[i]) canvas[i]->SetSortingOrder(dep + static_cast<int>(i) + 1);
}

void Controller::LockUserInterface() {
    // The lock is a flag, not a count: one unlock undoes two locks.
    if (lockValueTemp) return;
    for (auto& group : allCanvas)
        if (group) group->SetInteractable(false);
    lockValueTemp = true;
}

void Controller::UnlockUserInterface() {
    if (!lockValueTemp) return;
    for (auto& group : allCanvas)
        if (group) group->SetInteractable(true);
    lockValueTemp = false;
}

bool Controller::OnKeyBack() {
    if (SceneManager* manager = SceneManager::Instance()) manager->Close();
    return true;
}

}  // namespace tessaro
