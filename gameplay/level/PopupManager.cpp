/*
 * Turns the end of the countdown and changes of the game state into popups. When the time runs
 * out, either the revive popup opens or the game is told it is lost, and that loss comes back
 * through the state listener. A loss is handled at once, while a win runs as a coroutine that
 * waits for each view to close before the next one opens.
 */
#include "gameplay/level/PopupManager.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/EventData.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/TimeManager.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"

namespace {

void RaiseMenuChanged(bool isShow, bool top, bool bot) {
    // The data lives on this stack frame, so the pointer given to the event is good only until
    // this function returns.
    EventData::GameplayMenuUIData data(isShow);
    data.top = top;
    data.bot = bot;
    EventManager::TriggerEvent(EventName::GamePlayMenuUIChanged, &data);
}

// Whether the view is open: its object exists and is active.
std::function<bool()> WhileActive(molvane::BaseUIView* view) {
    // Captures an engine::Ref rather than the raw pointer, because the check is repeated while a
    // routine waits and the view may be destroyed meanwhile.
    return [ref = engine::Ref<molvane::BaseUIView>(view)] {
        return ref && ref->gameObject()->activeInHierarchy();
    };
}

molvane::BaseUIView* OpenView(const char* identifier) {
    molvane::UIManager* ui = molvane::UIManager::I();
    return ui ? ui->Open(identifier) : nullptr;
}

// Opens a view of the win sequence that this build may not have yet; one that does not open is
// not waited for.
molvane::BaseUIView* OpenIfBuilt(const char* identifier) {
    molvane::UIManager* ui = molvane::UIManager::I();
    if (!ui || !engine::Resources::HasPrefab(ui->UIRootPath() + "/" + identifier)) return nullptr;
    return ui->Open(identifier);
}

}  // namespace

void PopupManager::OnEnable() {
    _timeToken = TimeManager::OnTimeEnded.Add([this] { TimeManager_OnTimeEnd(); });
    if (GameManager* game = GameManager::I())
        _stateToken = game->CurGameState.OnValueChanged.Add(
            [this](const EGameState& state) { CurGameState_OnValueChanged(state); });
}

void PopupManager::OnDisable() {
    if (!IsSingletonAlive()) return;
    TimeManager::OnTimeEnded.Remove(_timeToken);
    if (GameManager* game = GameManager::I()) game->CurGameState.OnValueChanged.Remove(_stateToken);
}

void PopupManager::TimeManager_OnTimeEnd() {
    LevelManager* levels = LevelManager::I();
    // The order matters: the popup is tried only while a retry is left, and if it does not open
    // the level is lost, so the player is not left without a screen.
    if (levels && levels->RetryLeft() != 0 && OpenView(Define::UIName::TIME_UP_POPUP)) return;
    if (GameManager* game = GameManager::I()) game->Lose(ELoseReason::TimeUp);
}

void PopupManager::CurGameState_OnValueChanged(EGameState gameState) {
    if (gameState == EGameState::Win) StartCoroutine(HandleShowPopupWin(this));
    if (gameState == EGameState::Lose) HandleShowPopupLose();
}

void PopupManager::HandleShowPopupLose() {
    if (LevelManager* levels = LevelManager::I()) levels->CleanLevel();
    RaiseMenuChanged(false, true, true);
    OpenView(Define::UIName::LOSE_POPUP);
}

engine::Routine PopupManager::HandleShowPopupWin(PopupManager* /*self*/) {
    RaiseMenuChanged(false, false, true);
    molvane::BaseUIView* adBreak = nullptr;
    // The lookup fills adBreak with the view that is already showing; without one the sequence
    // goes straight on to the fireworks.
    if (molvane::UIManager* ui = molvane::UIManager::I();
        ui && ui->IsSpecificViewShown(Define::UIName::AD_BREAK_POPUP, adBreak)) {
        auto wait = engine::WaitWhile(WhileActive(adBreak));
        co_await wait;
    }
    if (molvane::BaseUIView* firework = OpenIfBuilt(Define::UIName::FIREWORK_POPUP)) {
        auto wait = engine::WaitWhile(WhileActive(firework));
        co_await wait;
    }
    // Raised again with top now true; the first call had it false while the ad break and fireworks
    // ran.
    RaiseMenuChanged(false, true, true);
    // The piggy bank step is passed over when its port is absent, when it may not show, or when it
    // is full; the win popup follows in each case.
    if (auto* piggy = Port<IPiggyBankManager>();
        piggy && piggy->CanShowPiggyBank() && !piggy->IsPiggyBankFull()) {
        if (molvane::BaseUIView* piggyView = OpenIfBuilt(Define::UIName::PIGGYBANK_WIN_POPUP)) {
            auto wait = engine::WaitWhile(WhileActive(piggyView));
            co_await wait;
        }
    }
    OpenView(Define::UIName::WIN_SPECIAL_POPUP);
}
