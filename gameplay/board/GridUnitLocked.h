#pragma once

#include <vector>

#include "gameplay/board/GridUnitView.h"

class BoardLabel;

namespace engine {
class Sprite;
}

// A locked shelf: chained for its first GRID_LOCKED_COUNT matches anywhere on the board (a Strike
// takes one turn, an Earthquake two); the padlock shows the matches still needed and a "-1" floats
// up at each. It opens at 0, after a rewarded ad (a press on it), or at once with the Key booster,
// whose sparkle plays for a second before the chain goes. The turns are the board model's; the view
// follows them (SyncState).
class GridUnitLocked : public GridUnitView {
public:
    static constexpr float UNLOCK_PARTCLE_TIME = 1.0f;
    static constexpr float kDecreaseRise = 0.5f;

    // Set by the template.
    engine::SpriteRenderer* chainImage = nullptr;
    BoardLabel* itemLeftText = nullptr;
    std::vector<const engine::Sprite*> lockImages;  // entry k for k + 1 turns
    engine::GameObject* goBackground = nullptr;     // the veil over the shelf's inside
    engine::GameObject* padlock = nullptr;
    engine::GameObject* _goParticleForceUnlock = nullptr;

    void SetDataView(int index, GridUnitData* data) override;
    void SyncState() override;
    void OnPressRefused(EMoveRefusal refusal) override;
    void OnDestroy() override;

    // The board model's turns left.
    int LockedTurnLeft() const;
    // The turns the padlock shows.
    int ShownTurnLeft() const { return _shownTurns; }
    bool IsChainShown() const;

    void LoadImageLock();
    // The shown turns follow the model's: the text, the chain and a floating "-N".
    void UpdateRemaining();
    // Opens the shelf in the model and hides the chain, the veil and the padlock.
    void Unlock();
    // The Key booster (the model has opened the shelf): the sparkle plays, and the chain goes
    // UNLOCK_PARTCLE_TIME later.
    void UnlockByKeyBooster();

private:
    void HideLock();
    void FloatDecrease(int turns);

    int _shownTurns = 0;
    bool _keyUnlocking = false;
};
