#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class LevelBoosterButton;

// Before a level started from the home screen: the stage about to be played, the level-start
// boosters to choose, Play or close.
class StageReadyPopup : public BasePopup {
public:
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _homeButton;
    // StarAdder, ExtraTime, Reveal, Key, BoxAdder.
    std::vector<engine::Ref<LevelBoosterButton>> _levelBoosters;

    void OnOpen() override;
    void OnClickPlay();
    void OnClickHome();
};
