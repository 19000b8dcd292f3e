#pragma once

#include <string>

#include "engine/core/Object.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The home screen: the shop's picture, the game's title, the player's level and the big Play
// button that opens the level screen and starts the player's stage.
class HomeMenu : public molvane::BaseUIView {
public:
    HomeMenu() { _uiLayer = molvane::EUILayer::Menu; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Button> _playButton;

    void OnOpen() override;
    void OnClickPlay();
};
