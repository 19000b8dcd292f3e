#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Between a won level and the next: the level just won and the next one, the pending pre-level
// tutorials one after another, and Continue or Home.
class NextStagePopup : public BasePopup {
public:
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> homeButton;

    // How the stage popups write a level (the one short name every screen uses).
    static std::string LevelLabel(int level);

    void OnOpen() override;
    void OnClickContinue();
    void OnClickHome();

private:
    static engine::Routine Tutorials(engine::Ref<NextStagePopup> self);
};
