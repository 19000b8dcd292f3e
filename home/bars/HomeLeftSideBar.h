#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "home/bars/HomeBarHooks.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class SpinWheelHomeView;

// The home screen's left bar: the daily bonus button, the lucky spin and the duck race. It keeps the
// red dots of the daily bonus and the lucky spin current.
class HomeLeftSideBar : public engine::Component {
public:
    engine::Ref<engine::Button> _dailyRewardButton;

    bool WantsUpdate() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void CheckReddot();
    void RefreshUI() { CheckReddot(); }
    void OnDailyRewardButtonClicked();

    // Builds the bar at the left edge of `parent`.
    static HomeLeftSideBar* Build(engine::Transform* parent);

private:
    HomeBarHooks _hooks;
};
