/*
 * Keeps a shelf's door in step with the board model's disabled flag, with _shownClosed recording
 * the state last shown. New data snaps the door into place, while SyncState starts a roll only
 * when the flag differs from that record. Tweens are tagged with this view so they can be killed
 * by it.
 */
#include "gameplay/board/GridUnitRoller.h"

#include "engine/core/GameObject.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"

void GridUnitRoller::SetDataView(int index, GridUnitData* data) {
    // The base call resets the disabled flag, so it has to run before the flag is read here.
    GridUnitView::SetDataView(index, data);
    engine::Tweens::Kill(this);
    _shownClosed = IsDisabled();
    SetDoor(_shownClosed ? 1 : 0);
}

void GridUnitRoller::SyncState() {
    if (IsDisabled() == _shownClosed) return;
    _shownClosed = IsDisabled();
    AnimateRoller();
}

void GridUnitRoller::AnimateRoller() {
    if (_roller) _roller->SetAnimation(0, _shownClosed ? CLOSE_ANIMATION : OPEN_ANIMATION, false);
    engine::Tweens::Kill(this);
    const float from = _shownClosed ? 0.0f : 1.0f;
    engine::Tweens::Float(from, 1 - from, kRollSeconds, [this](float lowered) { SetDoor(lowered); })
        .SetEase(_shownClosed ? engine::Ease::OutBounce : engine::Ease::InQuad)
        .SetTarget(this);
}

void GridUnitRoller::SetDoor(float lowered) {
    if (!door) return;
    door->SetActive(lowered > 0.001f);
    // The door hangs from the shelf's top edge and unrolls downwards.
    door->transform()->SetLocalScale({1, lowered, 1});
    // The centre moves with the scale to hold the top edge at 1.05: lowered 1 puts it at 0.20,
    // lowered 0.5 at 0.625.
    const engine::Vector3 p = door->transform()->localPosition();
    door->transform()->SetLocalPosition({p.x, kDoorTop - kDoorHalfHeight * lowered, p.z});
}

void GridUnitRoller::OnDestroy() {
    engine::Tweens::Kill(this);
    GridUnitView::OnDestroy();
}
