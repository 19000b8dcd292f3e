#pragma once

#include "gameplay/board/GridUnitView.h"

namespace engine {
class SkeletonAnimation;
}

// A roller shelf: open at the start, its door rolls down after the next completed drop anywhere on
// the board and up again after the one after ("animation" closes, "animation2" opens). While closed
// it neither gives nor takes items. Whether it is closed is the board model's (the disabled flag);
// the door follows it.
class GridUnitRoller : public GridUnitView {
public:
    static constexpr const char* CLOSE_ANIMATION = "animation";
    static constexpr const char* OPEN_ANIMATION = "animation2";
    static constexpr float kRollSeconds = 0.35f;
    static constexpr float kDoorTop = 1.05f;  // the shelf's top edge (local y)
    static constexpr float kDoorHalfHeight = 0.85f;

    // Set by the template.
    engine::SkeletonAnimation* _roller = nullptr;
    engine::GameObject* door = nullptr;  // the door let down over the shelf

    void SetDataView(int index, GridUnitData* data) override;
    void SyncState() override;
    void OnDestroy() override;

    // Rolls the door down (the shelf is now closed) or up.
    void AnimateRoller();
    bool IsDoorShownClosed() const { return _shownClosed; }

private:
    void SetDoor(float lowered);

    bool _shownClosed = false;
};
