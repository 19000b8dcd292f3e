#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "home/bars/HomeBarHooks.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The win streak's bar on the home screen: the points toward the next milestone and its chest,
// whose tap shows what the milestone holds.
class HomeWinStreak : public engine::Component {
public:
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Image> _progressFiller;
    engine::Ref<engine::Button> _btnChest;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnChestButtonClicked();

    static HomeWinStreak* Build(engine::Transform* parent);

private:
    HomeBarHooks _hooks;
};
