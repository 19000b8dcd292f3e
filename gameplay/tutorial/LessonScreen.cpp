/*
 * Sets aside the popups lying under a lesson and later restores exactly those. Clear records each
 * popup it moved in _aside, Restore walks that list and empties it, and IsClear looks at the
 * opened popups afresh.
 */
#include "gameplay/tutorial/LessonScreen.h"

#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace {

std::vector<molvane::BaseUIView*> PopupsUnder(const molvane::BaseUIView* lesson) {
    std::vector<molvane::BaseUIView*> popups;
    if (!molvane::UIManager::IsSingletonAlive()) return popups;
    for (molvane::BaseUIView* view : molvane::UIManager::I()->GetOpenedViewsInLayer(molvane::EUILayer::Popup))
        if (view && view != lesson && !dynamic_cast<BaseTutorialPopup*>(view)) popups.push_back(view);
    return popups;
}

}  // namespace

void LessonScreen::Clear(const molvane::BaseUIView* lesson) {
    for (molvane::BaseUIView* view : PopupsUnder(lesson)) {
        auto* popup = dynamic_cast<BasePopup*>(view);
        // Skipping popups already aside lets ClearFor run every frame without listing one twice,
        // and leaves a popup that something else put aside out of Restore.
        if (!popup || popup->IsClosing() || popup->IsSteppedAside()) continue;
        popup->StepAside(true);
        _aside.emplace_back(popup);
    }
}

void LessonScreen::Restore() {
    for (const auto& popup : _aside)
        if (popup) popup->StepAside(false);
    _aside.clear();
}

bool LessonScreen::IsClear(const molvane::BaseUIView* lesson) {
    for (molvane::BaseUIView* view : PopupsUnder(lesson)) {
        const auto* popup = dynamic_cast<const BasePopup*>(view);
        // A closing popup blocks until it leaves the opened list, and so does a view that is no
        // BasePopup, since it cannot step aside. With no popups the screen is clear.
        if (!popup || popup->IsClosing() || !popup->IsSteppedAside()) return false;
    }
    return true;
}
