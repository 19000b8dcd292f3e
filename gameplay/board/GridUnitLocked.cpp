/*
 * Draws the chain, padlock and turn count of a shelf and follows the turns that the board model
 * keeps. _shownTurns is the count last taken over; SyncState compares it with LockedTurnLeft and
 * has UpdateRemaining show the difference. The lock goes when the turns reach 0, when the unlock
 * offer is accepted, or after the delay in UnlockByKeyBooster, during which _keyUnlocking holds
 * SyncState off.
 */
#include "gameplay/board/GridUnitLocked.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/GridKindHooks.h"
#include "gameplay/board/GridUnitManager.h"

void GridUnitLocked::SetDataView(int index, GridUnitData* data) {
    GridUnitView::SetDataView(index, data);
    _keyUnlocking = false;
    _shownTurns = LockedTurnLeft();
    if (_goParticleForceUnlock) _goParticleForceUnlock->SetActive(false);
    if (itemLeftText) itemLeftText->SetText(std::to_string(_shownTurns));
    LoadImageLock();
    // At 0 turns LoadImageLock hides just the chain; the veil and the padlock need HideLock.
    if (_shownTurns <= 0) HideLock();
}

int GridUnitLocked::LockedTurnLeft() const {
    const GridUnitState* state = State();
    return state ? state->lockedTurnLeft : 0;
}

bool GridUnitLocked::IsChainShown() const {
    return chainImage && chainImage->gameObject()->activeSelf();
}

void GridUnitLocked::LoadImageLock() {
    if (!chainImage) return;
    if (_shownTurns <= 0) {
        chainImage->gameObject()->SetActive(false);
        return;
    }
    chainImage->gameObject()->SetActive(true);
    if (!lockImages.empty()) {
        // Three turns pick entry 2. A count beyond the images stays on the last one: six turns
        // with four images give entry 3.
        const int entry = std::clamp(_shownTurns - 1, 0, static_cast<int>(lockImages.size()) - 1);
        chainImage->SetSprite(lockImages[static_cast<size_t>(entry)]);
    }
}

void GridUnitLocked::SyncState() {
    if (_keyUnlocking || !IsChainShown()) return;
    if (LockedTurnLeft() == _shownTurns) return;
    UpdateRemaining();
}

void GridUnitLocked::UpdateRemaining() {
    const int turns = LockedTurnLeft();
    const int taken = _shownTurns - turns;
    _shownTurns = turns;
    if (itemLeftText) itemLeftText->SetText(std::to_string(turns));
    LoadImageLock();
    // A drop from 3 to 1 floats a single "-2"; if the turns rose, the difference is negative and
    // nothing floats.
    if (taken > 0) FloatDecrease(taken);
    if (turns <= 0) Unlock();
}

void GridUnitLocked::FloatDecrease(int turns) {
    // Beside the padlock, under the shelf itself, so that it outlives a padlock that goes at 0.
    const engine::Vector3 start = (padlock ? padlock->transform()->localPosition() : engine::Vector3{}) +
                                  engine::Vector3{0.9f, 0.05f, -0.2f};
    engine::GameObject* object = engine::GameObject::Create("DecreaseText", transform());
    object->transform()->SetLocalPosition(start);
    auto* label = object->AddComponent<BoardLabel>();
    label->SetWorldSize(0.45f);
    label->SetBold(true);
    label->SetColor({1, 0.42f, 0.18f, 1});
    label->SetText("-" + std::to_string(turns));
    // Both tweens hold a Ref because the label can be gone before they end. The rise takes 1 s and
    // the fade 1.5 s, so the fade is the one that destroys the object.
    engine::Ref<engine::GameObject> handle(object);
    engine::Tweens::Float(0, kDecreaseRise, 1.0f, [handle, start](float y) {
        if (handle) handle->transform()->SetLocalPosition({start.x, start.y + y, start.z});
    }).SetTarget(this);
    engine::Tweens::Float(1, 0, 1.5f,
                          [handle, label](float a) {
                              if (handle) label->SetColor({1, 0.42f, 0.18f, a});
                          })
        .SetTarget(this)
        .OnComplete([handle] {
            if (handle) engine::Destroy(handle.get());
        });
}

void GridUnitLocked::OnPressRefused(EMoveRefusal refusal) {
    if (refusal != EMoveRefusal::Locked || LockedTurnLeft() <= 0 || !GridKindHooks::OfferLockedUnlock) return;
    engine::Ref<GridUnitLocked> self(this);
    GridKindHooks::OfferLockedUnlock([self] {
        GridUnitLocked* view = self.get();
        if (!view) return;
        // The view may vanish before the offer is answered or during the extra frame, so self is
        // checked at both points.
        molvane::MonoBehaviorExtension::InvokeDelayFrame(view, 1, [self] {
            if (GridUnitLocked* v = self.get()) v->Unlock();
        });
    });
}

void GridUnitLocked::Unlock() {
    GridUnitManager::I()->Board().Unlock(BoardIndex());
    _shownTurns = 0;
    HideLock();
}

void GridUnitLocked::HideLock() {
    if (chainImage) chainImage->gameObject()->SetActive(false);
    if (goBackground) goBackground->SetActive(false);
    if (padlock) padlock->SetActive(false);
}

void GridUnitLocked::UnlockByKeyBooster() {
    _keyUnlocking = true;
    // ShownTurnLeft answers 0 from here on, while the padlock and its text stay as they were until
    // the delay ends.
    _shownTurns = 0;
    if (_goParticleForceUnlock) _goParticleForceUnlock->SetActive(true);
    molvane::MonoBehaviorExtension::InvokeDelay(this, UNLOCK_PARTCLE_TIME, [this] {
        _keyUnlocking = false;
        HideLock();
        if (_goParticleForceUnlock) _goParticleForceUnlock->SetActive(false);
    });
}

void GridUnitLocked::OnDestroy() {
    engine::Tweens::Kill(this);
    GridUnitView::OnDestroy();
}
