/*
 * Counts the enabled tutorial views and ties an in-level lesson to its level. Enabling subscribes
 * to the retry event and the game state, disabling drops both, and a retry or a change to Idle
 * leads to CloseWithLevel. Closing also gives back the popups held in _screen.
 */
#include "gameplay/tutorial/BaseTutorialPopup.h"

#include <utility>

#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/tutorial/TutorialManager.h"

void BaseTutorialPopup::OnEnable() {
    // Counted ahead of the layer check because OnDisable lowers the count for every view; after
    // the check, a popup-layer view would drive it below zero.
    ++activeAmount;
    // The views of the popup layer (the home screen's tutorials) are not lessons of a level.
    if (UILayer() != molvane::EUILayer::AlwaysOnTop) return;
    _retryToken = LevelManager::OnRetry.Add([this] { CloseWithLevel(); });
    if (GameManager* game = GameManager::I())
        _stateToken = game->CurGameState.OnValueChanged.Add([this](const EGameState& state) {
            if (state == EGameState::Idle) CloseWithLevel();
        });
}

void BaseTutorialPopup::OnDisable() {
    --activeAmount;
    // The exchange leaves kNoToken behind, so a later disable cannot remove the same subscription
    // twice.
    LevelManager::OnRetry.Remove(std::exchange(_retryToken, engine::Event<>::kNoToken));
    if (_stateToken != engine::Event<>::kNoToken) {
        if (GameManager* game = GameManager::IsSingletonAlive() ? GameManager::I() : nullptr)
            game->CurGameState.OnValueChanged.Remove(_stateToken);
        _stateToken = engine::Event<>::kNoToken;
    }
}

void BaseTutorialPopup::OnClose() {
    molvane::BaseUIView::OnClose();
    _screen.Restore();
}

void BaseTutorialPopup::CloseWithLevel() {
    // Handed to LeaveTutorial as a callback; with no tutorial manager it runs directly, so the
    // view closes either way.
    const auto close = [this] {
        if (molvane::UIManager* ui = molvane::UIManager::I()) ui->Close(this);
    };
    if (TutorialManager* tutorials = TutorialManager::I())
        tutorials->LeaveTutorial(close);
    else
        close();
}
