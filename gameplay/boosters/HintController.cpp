/*
 * Runs the idle wait and the hint after it as coroutines. Update starts one wait and cancels it on
 * a touch or outside play; CRProgress then fetches the handlers and starts a routine for each.
 * Cancel is the single way back to the idle state, and _progressRecorded marks that there is
 * something to cancel.
 */
#include "gameplay/boosters/HintController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "gameplay/level/GameManager.h"

void HintController::Awake() {
    _instance = engine::Ref<HintController>(this);
    // The current state is copied first because the event reports only later changes.
    if (GameManager::IsSingletonAlive()) {
        _gameState = GameManager::I()->CurGameState.Value();
        _stateToken = GameManager::I()->CurGameState.OnValueChanged.Add(
            [this](const EGameState& state) { OnGameStateChanged(state); });
    }
}

void HintController::OnDisable() {
    Cancel();
}

void HintController::OnDestroy() {
    Cancel();
    // A token of 0 means Awake never subscribed.
    if (_stateToken != 0 && GameManager::IsSingletonAlive()) {
        GameManager::I()->CurGameState.OnValueChanged.Remove(_stateToken);
    }
}

void HintController::Update() {
    if (engine::Input::GetMouseButton(0) || _gameState != EGameState::Playing) {
        Cancel();
        return;
    }
    // The flag stays set after CRProgress ends, so a finished wait is not started again until
    // Cancel clears it.
    if (!_progressRecorded) {
        _progressRecorded = true;
        _currentProgress = StartCoroutine(CRProgress(this));
    }
}

engine::Task<void> HintController::CRProgress(HintController* self) {
    co_await engine::Wait(IDLE_SECONDS);
    while (IsTutorialShown && IsTutorialShown()) co_await engine::NextFrame();
    if (!self->Delegate) co_return;
    // The handlers are kept as well as their routines, because Cancel needs them to undo the
    // effects.
    self->_currentHandler = self->Delegate->GetHandlers();
    self->_showing = true;
    for (const auto& handler : self->_currentHandler) {
        if (handler) self->_currentHandlerCoroutines.push_back(self->StartCoroutine(handler->InProgress()));
    }
}

// Routines are stopped before OnCancel, so none can apply its effect again after it was undone.
// Repeated calls, as on each frame of a held touch, return at once.
void HintController::Cancel() {
    if (!_progressRecorded) return;
    StopCoroutine(_currentProgress);
    for (const auto& routine : _currentHandlerCoroutines) StopCoroutine(routine);
    for (const auto& handler : _currentHandler) {
        if (handler) handler->OnCancel();
    }
    _progressRecorded = false;
    _showing = false;
    _currentHandlerCoroutines.clear();
    _currentHandler.clear();
}

void HintController::OnGameStateChanged(const EGameState& state) {
    if (state == _gameState) return;
    _gameState = state;
    if (state != EGameState::Playing) Cancel();
}

engine::GameObject* HintController::GetFreeHand() {
    return GetFree(_handPool, _handPrefab);
}

engine::GameObject* HintController::GetFreeCircleGlow() {
    return GetFree(_circleGlowPool, _circleGlowPrefab);
}

engine::GameObject* HintController::GetFree(std::vector<engine::Ref<engine::GameObject>>& pool,
                                            const std::string& prefab) {
    engine::GameObject* free = nullptr;
    for (const auto& object : pool) {
        // Empty references to destroyed objects are skipped, and an object still switched on
        // counts as in use.
        if (object && !object->activeSelf()) {
            free = object.get();
            break;
        }
    }
    if (!free) {
        free = engine::Resources::Instantiate(prefab, transform());
        if (!free) return nullptr;
        pool.emplace_back(free);
    }
    free->SetActive(true);
    return free;
}
