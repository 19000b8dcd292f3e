#pragma once

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Before a level started from the home screen: the stage about to be played, Play or close.
class StageReadyPopup : public BasePopup {
public:
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _homeButton;

    void OnOpen() override;
    void OnClickPlay();
    void OnClickHome();
};
