#pragma once

#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/level/EGameState.h"

// Decides which screens follow the end of a level: the revive offer at the time-up, the lose popup
// after a loss, and the win sequence (ad break, fireworks, piggy bank, then the win popup).
class PopupManager : public molvane::SingletonMono<PopupManager> {
public:
    // The time-up rule: the revive popup while the level has its revive, else the level is lost.
    void TimeManager_OnTimeEnd();
    void CurGameState_OnValueChanged(EGameState gameState);
    void HandleShowPopupLose();

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine HandleShowPopupWin(PopupManager* self);

    engine::Event<>::Token _timeToken = 0;
    engine::Event<const EGameState&>::Token _stateToken = 0;
};
