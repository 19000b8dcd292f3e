#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace molvane {
class BaseUIView;
}
class BasePopup;

// How a lesson that opens over other popups (the stage popups' level-start booster and seasonal
// lessons) is seen alone: the popups open under it step aside while it runs (BasePopup::StepAside)
// and come back when it closes, and the lesson shows its content only once the screen is clear,
// that is when no other popup shows anything (one that is still closing has gone).
class LessonScreen {
public:
    // The popups under `lesson` step aside; those already closing are left to finish.
    void Clear(const molvane::BaseUIView* lesson);
    // The popups that stepped aside for the lesson come back.
    void Restore();
    // Clear, then whether the screen is clear now.
    bool ClearFor(const molvane::BaseUIView* lesson) {
        Clear(lesson);
        return IsClear(lesson);
    }
    // No popup but `lesson` (and other lessons) shows anything.
    static bool IsClear(const molvane::BaseUIView* lesson);

private:
    std::vector<engine::Ref<BasePopup>> _aside;
};
