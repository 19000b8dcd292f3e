#pragma once

#include "foundation/molvane/ObservableValue.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/level/EGameState.h"

// The holder of the game state. For now it carries only the state and the transitions the board
// needs (a level starts playing, is won, is lost); the level flow (countdown, points, board clean-up,
// payouts) joins it with the level runner.
class GameManager : public molvane::SingletonMono<GameManager> {
public:
    // The game state, Idle until a level starts. Listeners run only on a change.
    molvane::ObservableValue<EGameState> CurGameState{EGameState::Idle};

    void SetPlaying() { CurGameState.SetValue(EGameState::Playing); }
    void Win() { CurGameState.SetValue(EGameState::Win); }
    void Lose() { CurGameState.SetValue(EGameState::Lose); }

    bool IsPlaying() const { return CurGameState.Value() == EGameState::Playing; }

    bool WantsUpdate() const override { return false; }
};
