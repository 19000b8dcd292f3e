#pragma once

#include "engine/core/Object.h"
#include "gameplay/tutorial/BaseTutorialPopup.h"

namespace engine {
class Button;
}

// "Popup/Tutorial/TutorialCombo", at a match on level 2: the hole is over the combo bar; its button
// closes the view for good and ends COMBO_BAR.
class TutorialComboPopup : public BaseTutorialPopup {
public:
    static constexpr const char* LOG_NAME = "tutorial_combo";
    static constexpr const char* TEXT_KEY = "STRING_TUTORIAL_COMBO";

    engine::Ref<engine::Button> button;

    void OnOpen() override;
    void OnClose() override;
    void OnClickButton();
};
