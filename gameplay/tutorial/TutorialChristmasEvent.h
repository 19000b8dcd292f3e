#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

// "Popup/Tutorial/TutorialChristmasEvent": the seasonal event's pages, over the next-stage popup
// (from its first page) or the home screen (from its second). The next-step button of the last
// page ends CHRISTMAS_EVENT and closes the view for good; the home button goes home without ending
// it, so it shows again; the event button opens the event's popup (when there is one) and turns the
// page. Over a popup it opens on a clear screen: the popup steps aside, and the pages show once
// nothing else is on screen (LessonScreen).
class TutorialChristmasEvent : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial-christmas-event";

    TutorialChristmasEvent() { _uiLayer = molvane::EUILayer::Popup; }

    engine::Ref<engine::Button> _homeButton;
    engine::Ref<engine::Button> _christmasButton;
    std::vector<engine::Ref<engine::Button>> _nextStepButtons;
    std::vector<engine::Ref<engine::GameObject>> _tutorials;
    int32_t _currentStep = 0;
    // Everything the view draws (set by the template): hidden until the screen is clear.
    engine::Ref<engine::CanvasGroup> _group;

    void OnOpen() override;
    // Page 0 from the next-stage popup, page 1 from the home screen.
    void Init(bool isFromNextStagePopup);
    // Shows the page at the current step and hides the others (none past the last page).
    void StartCurrentStepTutorial();

    void OnClickNextStep();
    void OnClickHome();
    void OnClickChristmas();

private:
    static engine::Routine ShowWhenClear(engine::Ref<TutorialChristmasEvent> self);
};
