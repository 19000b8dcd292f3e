#pragma once

#include "engine/core/Event.h"
#include "foundation/molvane/ObservableValue.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/board/BoardModel.h"
#include "gameplay/level/ComboConfig.h"
#include "gameplay/level/EGameState.h"

// The game state and the transitions that start and end a level. Everything that must happen when
// a level starts, is won or is lost hangs on the state's change notification: the level analytics,
// the level-start boosters, the win chest, the stage, the collection progress and the duck race.
class GameManager : public molvane::SingletonMono<GameManager> {
public:
    // The game state, Idle until a level starts. Listeners run only on a change.
    molvane::ObservableValue<EGameState> CurGameState{EGameState::Idle};

    // Starts the level: its data, the countdown, the board, points and combo reset, then Playing.
    void StartLevel(int level);
    // Ends the level as won: state Win (its effects run), then the board is cleared and the
    // countdown stopped.
    void Win();
    // Ends the level as lost, the same way, for `reason` (kept for the lose popup).
    void Lose(ELoseReason reason = ELoseReason::OutOfSpace);
    ELoseReason LoseReason() const { return _loseReason; }
    // The state Playing without a level start (a board laid out by tools and tests).
    void SetPlaying() { CurGameState.SetValue(EGameState::Playing); }

    bool IsPlaying() const { return CurGameState.Value() == EGameState::Playing; }
    static bool IsNetworkReachable();

    // The combo cooldown table, read from its file at creation.
    class ComboConfig& ComboConfig() {
        return comboConfig;
    }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateChanged(EGameState state);
    // The board on screen ended its level: Win or Lose.
    void OnBoardEnded(EBoardState state);
    static void LogLevelEvent(EGameState state);

    class ComboConfig comboConfig;
    engine::Event<const EGameState&>::Token _stateToken = 0;
    engine::Event<EBoardState>::Token _boardToken = 0;
    ELoseReason _loseReason = ELoseReason::OutOfSpace;
};
