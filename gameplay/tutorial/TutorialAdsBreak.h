#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// "Popup/Tutorial/TutorialAdsBreak", on level 17: the hole is over the ad shelf and the panel turns
// its pages; its close button closes the view for good and ends ADS_BREAK_GRID.
class TutorialAdsBreak : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial-ads-break";

    engine::Ref<engine::Button> button;                      // next page
    std::vector<engine::Ref<engine::GameObject>> tutorials;  // the pages
    engine::Ref<engine::Button> btnTutorial;                 // closes
    int32_t _currentTutorialStep = 0;

    void OnOpen() override;
    void OnClose() override;
    // Shows the page at the current step and hides the others (none past the last page).
    void StartTutorialStep();
    void OnClickNext();
    void OnClickClose();
};
